// Writes the program's icon, as its windows draw it, as the PNG files of the hicolor theme:
// ICONS/hicolor/NxN/apps/timer-editor.png. With --check it compares those files with the drawing
// instead, so that the committed files cannot drift from what the program shows; the
// antialiasing of edges may differ by a level, as it does between processors.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "IconMatch.h"
#include "info/AppIcon.h"

namespace {

const int Sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString iconPath(const QString& iconsDir, int size) {
    return QStringLiteral("%1/hicolor/%2x%2/apps/timer-editor.png").arg(iconsDir).arg(size);
}

// Straight alpha, as a PNG file holds it, so that a drawing and a file compare pixel by pixel.
QImage drawnIcon(int size) {
    return appIconPixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool writeIcon(const QString& path, int size) {
    return QDir().mkpath(QFileInfo(path).path()) && drawnIcon(size).save(path, "PNG");
}

bool matchesDrawing(const QString& path, int size) {
    return iconMatches(QImage(path), drawnIcon(size));
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments().mid(1);
    const bool check = !args.isEmpty() && args.first() == QStringLiteral("--check");
    if (check) args.removeFirst();
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: make_icons [--check] ICONS_DIR\n");
        return 2;
    }
    int failures = 0;
    for (int size : Sizes) {
        const QString path = iconPath(args.first(), size);
        const bool ok = check ? matchesDrawing(path, size) : writeIcon(path, size);
        if (ok) continue;
        std::fprintf(stderr, check ? "%s differs from the drawn icon\n" : "cannot write %s\n",
                     qPrintable(path));
        ++failures;
    }
    return failures ? 1 : 0;
}
