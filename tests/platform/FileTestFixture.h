#pragma once
// What the file classes' tests share on every platform: a fresh folder with a file name in it,
// the system calls handed to the files under test, and the file's bytes and length read and
// written by name (UTF-8, whatever the platform).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "FileBytes.h"
#include "TempDir.h"
#include "platform/FileNames.h"
#include "platform/SystemCalls.h"

class FileTestFixture : public ::testing::Test {
protected:
    explicit FileTestFixture(const char* folder) : temp(folder), path(temp.file("a.mtf")) {}
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }

    static void writeFile(const std::string& name, const std::string& content) {
        std::ofstream(fileSystemPath(name), std::ios::binary) << content;
    }
    void writeFile(const std::string& content) const { writeFile(path, content); }
    // Read sharing everything, so that a file an editor holds can be looked at on Windows too.
    static std::string contentOf(const std::string& name) {
        const std::vector<std::uint8_t> bytes = fileBytes(name);
        return {bytes.begin(), bytes.end()};
    }
    // The length of the file the name leads to, -1 when it leads nowhere.
    static std::int64_t sizeOf(const std::string& name) {
        std::error_code error;
        const auto size = std::filesystem::file_size(fileSystemPath(name), error);
        return error ? -1 : static_cast<std::int64_t>(size);
    }
    std::int64_t sizeOf() const { return sizeOf(path); }

    TempDir temp;
    std::string path;
    // Handed to the files under test; a test changes them to make a fault.
    SystemCalls calls = realSystemCalls();
};
