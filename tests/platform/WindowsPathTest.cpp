// Windows only: how UTF-8 paths reach the Windows API, and which names are devices.
#include "platform/WindowsPath.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// With no buffer the call returns the size needed including the closing null; with one it returns
// the length without it, so the second resize cuts the null off.
std::wstring currentFolder() {
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

TEST(WindowsPath, TextBetweenUtf8AndUtf16) {
    EXPECT_EQ(wideText("学校 定时.mtf"), std::wstring(L"\u5B66\u6821 \u5B9A\u65F6.mtf"));
    EXPECT_EQ(utf8Text(L"\u5B66\u6821 \u5B9A\u65F6.mtf"), "学校 定时.mtf");
    // Empty text converts to an empty value, which is distinct from the failure that malformed
    // UTF-8 gives below.
    EXPECT_EQ(wideText(""), std::wstring());
    EXPECT_FALSE(wideText("a\xFF.mtf"));
    EXPECT_FALSE(wideText("\xE5\xAD"));  // a character cut short
    // A name from the command line may hold half a surrogate pair; it still becomes UTF-8.
    EXPECT_EQ(utf8Text(std::wstring(1, static_cast<wchar_t>(0xD800)) + L"a"),
              "\xEF\xBF\xBD"
              "a");
}

TEST(WindowsPath, FilesAreMadeWholeAndVerbatim) {
    const struct {
        std::string given;
        std::wstring expected;
    } rows[] = {
        {"C:/timer/a.mtf", L"\\\\?\\C:\\timer\\a.mtf"},
        {"C:\\timer\\old\\..\\.\\a.mtf", L"\\\\?\\C:\\timer\\a.mtf"},
        {"C:\\timer\\a.mtf. ", L"\\\\?\\C:\\timer\\a.mtf"},  // as Windows drops them
        {"D:/学校/定时 一.mtf", L"\\\\?\\D:\\\u5B66\u6821\\\u5B9A\u65F6 \u4E00.mtf"},
        {"\\\\server\\share\\a.mtf", L"\\\\?\\UNC\\server\\share\\a.mtf"},
        {"//server/share/a.mtf", L"\\\\?\\UNC\\server\\share\\a.mtf"},
        {"\\\\?\\C:\\timer\\a.mtf", L"\\\\?\\C:\\timer\\a.mtf"},
        {"\\\\?\\UNC\\server\\share\\a.mtf", L"\\\\?\\UNC\\server\\share\\a.mtf"},
        {"a.mtf", L"\\\\?\\" + currentFolder() + L"\\a.mtf"},
        // Near-misses of device names are files.
        {"C:/timer/COM10.mtf", L"\\\\?\\C:\\timer\\COM10.mtf"},
        {"C:/timer/CONSOLE.mtf", L"\\\\?\\C:\\timer\\CONSOLE.mtf"},
        {"C:/timer/nul_1.mtf", L"\\\\?\\C:\\timer\\nul_1.mtf"},
        {"C:/NUL/a.mtf", L"\\\\?\\C:\\NUL\\a.mtf"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.given);
        const WindowsPath path = windowsPath(r.given);
        EXPECT_EQ(path.kind, PathKind::File);
        EXPECT_EQ(path.text, r.expected);
    }
    // Longer than MAX_PATH, and still whole.
    const std::string deep = "C:/" + std::string(150, 'd') + "/" + std::string(150, 'e') + "/a.mtf";
    const WindowsPath path = windowsPath(deep);
    EXPECT_EQ(path.kind, PathKind::File);
    // The prefix adds 4 characters and each slash is swapped one for one. The text is ASCII, so
    // bytes and UTF-16 units agree: 310 becomes 314.
    EXPECT_EQ(path.text.size(), 4 + deep.size());
}

TEST(WindowsPath, DevicesAndNothing) {
    for (const char* device : {"NUL", "nul.mtf", "C:/timer/Con.txt", "C:\\timer\\aux .mtf",
                               "prn.a.b", "COM1", "com9.mtf", "LPT1", "COM\xC2\xB9",
                               "lpt\xC2\xB3.mtf", "CONIN$", "conout$.txt", "\\\\.\\PhysicalDrive0",
                               "//./C:", "\\\\.\\pipe\\timer", "\\\\?\\GLOBALROOT\\Device\\Null",
                               "\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\a.mtf"}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(windowsPath(device).kind, PathKind::Device);
    }
    // The last string is given its length of 7, since otherwise it would end at the embedded null
    // and pass as the plain name "a".
    for (const std::string& nothing :
         {std::string(), std::string("a\xFF.mtf"), std::string("a\0b.mtf", 7)}) {
        SCOPED_TRACE(nothing);
        EXPECT_EQ(windowsPath(nothing).kind, PathKind::Invalid);
    }
}

}  // namespace
