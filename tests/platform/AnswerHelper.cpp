// A helper program for the tests of runHelperProgram. The first byte of its input says what it
// does: 'e' echoes the rest and ends with 0, 'f' reads the rest and ends with 3, 'q' ends with
// 0 at once without reading the rest.
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const int what = std::getchar();
    if (what == 'q') return 0;
    std::string rest;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) rest += static_cast<char>(c);
    if (what == 'f') return 3;
    std::fwrite(rest.data(), 1, rest.size(), stdout);
    return 0;
}
