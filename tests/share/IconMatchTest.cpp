// The icon check's tolerance: antialiasing that differs by a level passes, a changed drawing
// does not.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>

#include "IconMatch.h"
#include "info/AppIcon.h"

namespace {

QImage drawn(int size) {
    return appIconPixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Through a PNG file, which holds straight alpha.
QImage asPngFile(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QImage::fromData(bytes, "PNG");
}

// Every partly covered pixel, an edge, one level off in each premultiplied colour channel, as
// another processor's antialiasing may draw it.
QImage edgesOffByALevel(QImage image) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int a = qAlpha(p);
            if (a == 0 || a == 255) continue;
            auto nudge = [a](int c) { return c < a ? c + 1 : c - 1; };
            image.setPixel(x, y, qRgba(nudge(qRed(p)), nudge(qGreen(p)), nudge(qBlue(p)), a));
        }
    }
    return image;
}

// The colours of every partly covered pixel one level off in straight alpha, as another
// processor's conversion for a PNG file gives them.
QImage straightColoursOffByALevel(QImage image) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0 || qAlpha(p) == 255) continue;
            auto nudge = [](int c) { return c < 255 ? c + 1 : c - 1; };
            image.setPixel(x, y,
                           qRgba(nudge(qRed(p)), nudge(qGreen(p)), nudge(qBlue(p)), qAlpha(p)));
        }
    }
    return image;
}

QImage withStroke(QImage image, const QColor& colour) {
    QPainter painter(&image);
    painter.setPen(QPen(colour, 1));
    painter.drawLine(image.width() / 4, image.height() / 2, image.width() * 3 / 4,
                     image.height() / 2);
    return image;
}

QImage shiftedRight(const QImage& image) {
    QImage shifted(image.size(), QImage::Format_ARGB32);
    shifted.fill(Qt::transparent);
    QPainter(&shifted).drawImage(1, 0, image);
    return shifted;
}

TEST(IconMatch, OffByALevelPasses) {
    for (int size : {16, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage drawing = drawn(size);
        EXPECT_TRUE(iconMatches(asPngFile(drawing), drawing));
        for (const QImage& other :
             {edgesOffByALevel(drawing), straightColoursOffByALevel(drawing)}) {
            ASSERT_NE(other.convertToFormat(QImage::Format_ARGB32), drawing);
            EXPECT_TRUE(iconMatches(asPngFile(other), drawing));
        }
    }
}

TEST(IconMatch, ChangedDrawingFails) {
    const QImage drawing = drawn(48);
    const struct {
        const char* what;
        QImage file;
    } cases[] = {
        {"a stroke added", withStroke(drawing, QColor(200, 40, 40))},
        {"a faint stroke added", withStroke(drawing, QColor(128, 128, 128, 24))},
        {"moved by a pixel", shiftedRight(drawing)},
        {"another size", drawn(32)},
        {"no image", QImage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(iconMatches(asPngFile(c.file), drawing));
    }
}

}  // namespace
