#!/usr/bin/env bash
# Qt for 64-bit Windows, built here from Debian's own qt6-base source package, the version of
# the installed host Qt, with MinGW-w64 (posix threads) against the host Qt's tools: only the
# modules and plugins the editor and its tests load. Installed into a cache keyed by the
# source version, the options and the compiler, which later runs reuse; prints the Qt prefix
# as its last line.
#   bash scripts/windows-qt.sh            # build (or take from the cache) and print the prefix
#   bash scripts/windows-qt.sh --print    # print the prefix it would use, build nothing
# The source is fetched and verified by apt (the archive's signed index, then the hashes of
# the .dsc and its files) through a source list and state folder of this script's own; the
# machine's apt sources and lists are left as they are. Needs dpkg-dev, the MinGW-w64 posix
# compilers, cmake, ninja and qt6-base-dev (scripts/deps.sh test installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
cc=x86_64-w64-mingw32-gcc-posix
cxx=x86_64-w64-mingw32-g++-posix
compiler=$("$cxx" --version | head -n1)

# The smallest Qt the editor needs: Core, Gui, Widgets, PrintSupport and Test; the windows and
# offscreen platform plugins and the Windows styles; no D-Bus, network, SQL, XML, OpenGL,
# concurrency or image plugins. Debian's tarball drops the wintab headers that tablet input
# needs, and only INPUT_opengl=no turns OpenGL off in this version's configure. Direct2D stays:
# without it QtGui leaves out the DirectWrite font engine that PrintSupport still calls.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DINPUT_opengl=no
    -DFEATURE_tabletevent=OFF
    -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_imageformatplugin=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF
    -DFEATURE_system_zlib=OFF
)

key=$(printf '%s\n' "$version" "$compiler" "${options[@]}" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/timer-editor
prefix=$cache/qt6-windows-${version//[^A-Za-z0-9.+-]/_}-$key

if [ "${1:-}" = --print ]; then
    echo "$prefix"
    exit 0
fi
if [ -e "$prefix/.complete" ]; then
    echo "Qt for Windows from the cache: $prefix" >&2
    echo "$prefix"
    exit 0
fi

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/lists/partial" "$work/apt-cache/archives/partial" "$work/source"

# The archive's suites that may hold the installed version, signed by Debian's keys.
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$work/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_own=(
    -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=-
    -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/apt-cache"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
    -o APT::Sandbox::User=root
)
echo "fetching qt6-base $version (source)" >&2
apt-get "${apt_own[@]}" -qq update
(cd "$work/source" && apt-get "${apt_own[@]}" -qq source "qt6-base=$version" >&2)
src=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
[ -n "$src" ] || {
    echo "windows-qt.sh: the source of qt6-base $version did not unpack" >&2
    exit 1
}

echo "configuring Qt for Windows in $work/build" >&2
cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=x86_64 \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres \
    -DCMAKE_FIND_ROOT_PATH=/usr/x86_64-w64-mingw32 \
    -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}" >"$work/configure.log" 2>&1 || {
    tail -n 40 "$work/configure.log" >&2
    exit 1
}
echo "building Qt for Windows ($(nproc) jobs)" >&2
cmake --build "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log" >&2
    exit 1
}
cmake --install "$work/build" >"$work/install.log" 2>&1 || {
    tail -n 40 "$work/install.log" >&2
    exit 1
}
printf '%s\n' "$version" "$compiler" "${options[@]}" >"$prefix/.complete"
rm -rf "$work"
echo "Qt for Windows installed: $prefix" >&2
echo "$prefix"
