# Builds for 64-bit Windows on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix, the posix
# thread model that std::thread and std::mutex need) and runs what it builds under Wine:
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake -DTE_QT=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's run-time linked in, so that a program runs without its DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's GoogleTest sources, built for this target.
set(TE_GTEST_SOURCES /usr/src/googletest CACHE PATH "")

# Test discovery and the tests run the programs under Wine, headless, in a prefix of the
# build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
