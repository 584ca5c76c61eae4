// A name that Qt gives reaches the same file through the file layer, and back: Chinese, spaces
// and a path longer than Windows' old limit of 260 characters.
#include "qtfiles/QtFileNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <string>

#include "TempDir.h"
#include "platform/FileNames.h"
#include "platform/LockedFile.h"

namespace {

class QtFileNamesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }
    // A folder of its own per name, so that a long path is made of short names.
    std::string folderFor(const std::string& relative) const {
        std::string path = temp.path();
        for (std::size_t start = 0, end; (end = relative.find('/', start)) != std::string::npos;
             start = end + 1) {
            path += "/" + relative.substr(start, end - start);
            std::filesystem::create_directory(fileSystemPath(path));
        }
        return path;
    }
    TempDir temp{"qtfiles"};
};

TEST_F(QtFileNamesTest, QtAndTheFileLayerMeetAtTheSameFile) {
    std::string deep;
    for (int i = 0; i < 40; ++i) deep += "定时文件夹" + std::to_string(i) + "/";
    const std::string names[] = {"学校 一周.mtf", "定时 文件/学校 一周.mtf", deep + "一周.mtf"};
    for (const std::string& relative : names) {
        SCOPED_TRACE(relative);
        folderFor(relative);
        const std::string path = temp.path() + "/" + relative;
        if (relative == names[2]) {
            EXPECT_GT(qtFileName(path).size(), 260);
        }
        // Made by the file layer, found by Qt under the converted name.
        LockedFile file;
        ASSERT_TRUE(file.create(path));
        ASSERT_EQ(file.writeAt(0, "week", 4), 4);
        file.close();
        const QString qtName = qtFileName(path);
        EXPECT_TRUE(QFileInfo::exists(qtName));
        EXPECT_EQ(QFileInfo(qtName).size(), 4);
        // A name Qt gives (as a file dialog would) opens through the file layer.
        const QString chosen = QFileInfo(qtName).absoluteFilePath();
        EXPECT_EQ(fileNameOf(chosen), path);
        EXPECT_TRUE(file.open(fileNameOf(chosen)));
    }
}

TEST_F(QtFileNamesTest, ShowsPathsWithTheSystemsSeparators) {
    const std::string path = temp.path() + "/定时 文件/学校 一周.mtf";
    EXPECT_EQ(shownFileName(path), QDir::toNativeSeparators(QString::fromUtf8(path.c_str())));
#ifdef _WIN32
    EXPECT_EQ(shownFileName("C:/定时 文件/学校 一周.mtf"),
              QStringLiteral("C:\\定时 文件\\学校 一周.mtf"));
#else
    EXPECT_EQ(shownFileName("/定时 文件/学校 一周.mtf"),
              QStringLiteral("/定时 文件/学校 一周.mtf"));
#endif
}

}  // namespace
