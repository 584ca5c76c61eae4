#pragma once
// A file's bytes read back by name as the tool reads them, sharing everything, so that a file an
// editor holds can be read on Windows too (a plain stream there would be refused).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ReadOnlyFile.h"

// Empty when the name leads to no file that can be read.
inline std::vector<std::uint8_t> fileBytes(const std::string& path) {
    ReadOnlyFile file;
    if (!file.open(path)) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.size()));
    const int read = file.readAt(0, bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max(read, 0)));
    return bytes;
}
