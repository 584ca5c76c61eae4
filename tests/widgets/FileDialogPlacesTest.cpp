// The file dialog's side bar: which mount points count as a stick the user may save to.
#include <gtest/gtest.h>

#include "widgets/QtDialogs.h"

namespace {

QStringList paths(const QList<QUrl>& urls) {
    QStringList out;
    for (const QUrl& url : urls) out << url.toLocalFile();
    return out;
}

TEST(FileDialogPlaces, RemovableMediaAreThoseUnderTheirMountFolders) {
    const struct {
        QStringList mountPoints;
        QStringList places;
    } cases[] = {
        {{"/", "/boot", "/home", "/proc", "/tmp"}, {}},
        {{"/media/ann/STICK", "/"}, {"/media/ann/STICK"}},
        {{"/run/media/ann/U盘 2", "/media/usb0"}, {"/media/usb0", "/run/media/ann/U盘 2"}},
        {{"/mnt/stick/", "/mnt/stick"}, {"/mnt/stick"}},
        {{"/media", "/mnt", "/run/media/", "/mediafiles", "/srv/media/x"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths(removableMediaPlaces(c.mountPoints)), c.places)
            << c.mountPoints.join(',').toStdString();
}

}  // namespace
