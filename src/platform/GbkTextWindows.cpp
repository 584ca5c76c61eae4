// GBK through the Windows API's code page 936. Windows only.
#include <windows.h>

#include <climits>

#include "platform/TextEncoding.h"
#include "platform/WindowsPath.h"

std::optional<std::string> gbkToUtf8(std::string_view bytes) {
    if (bytes.empty()) return std::string();
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    constexpr UINT Gbk = 936;
    const int size = static_cast<int>(bytes.size());
    // MB_ERR_INVALID_CHARS: a byte the code page does not define fails the call rather than
    // becoming a default character.
    const int units =
        MultiByteToWideChar(Gbk, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (units == 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    if (MultiByteToWideChar(Gbk, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), units) !=
        units)
        return std::nullopt;
    return utf8Text(wide);
}
