# Builds for 64-bit Windows on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix, the posix
# thread model that std::thread, std::mutex and Qt need) and runs what it builds under Wine:
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake -DTE_QT=OFF
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
#       -DCMAKE_PREFIX_PATH="$(bash scripts/windows-qt.sh)"
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_STRIP x86_64-w64-mingw32-strip)

# Libraries and packages come from the MinGW sysroot and from the prefixes given, such as a Qt
# for Windows; programs (Qt's host tools among them) from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# A Qt for Windows runs its code generators from the host's Qt.
set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, whose moc, rcc and uic a cross build runs")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")

# Debian's GoogleTest sources, built for this target.
set(TE_GTEST_SOURCES /usr/src/googletest CACHE PATH "")

# Test discovery and the tests run the programs under Wine, headless, in a prefix of the
# build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
