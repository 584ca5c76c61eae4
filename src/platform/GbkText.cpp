// GBK through the C library's iconv. POSIX only.
#include <iconv.h>

#include <cerrno>

#include "platform/TextEncoding.h"

std::optional<std::string> gbkToUtf8(std::string_view bytes) {
    // Code page 936 as Windows defines it, the euro sign at 0x80 included.
    iconv_t converter = iconv_open("UTF-8", "CP936");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // Two bytes of GBK make at most three of UTF-8, one byte one.
    std::string out(bytes.size() * 3 / 2 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* next = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &next, &outLeft);
    const bool whole = result != static_cast<std::size_t>(-1) && inLeft == 0;
    iconv_close(converter);
    if (!whole) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}
