#!/usr/bin/env bash
# Makes the Debian package in a built folder (build-test unless another is given) and checks
# it: apt can satisfy its dependencies here, lintian finds no error in it, it holds the program
# and every data file, and the packaged program finds all its libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}

rm -f "$build"/timer-editor_*.deb
if ! log=$(cd "$build" && cpack -G DEB 2>&1); then
    echo "$log"
    exit 1
fi
debs=("$build"/timer-editor_*.deb)
deb=${debs[0]}
echo "$(basename "$deb")"
dpkg-deb --field "$deb" Depends Recommends

# Resolved against this machine's packages and the archive; nothing is installed.
if ! log=$(apt-get install --simulate "$PWD/$deb" 2>&1); then
    echo "$log"
    exit 1
fi

failed=0
# Debian's own checks of a package: any error fails; warnings are shown with their reasons.
lintian --fail-on error --info "$deb" || failed=1

root=$build/package-root
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
need() {
    [ -s "$root/$1" ] && return
    echo "not in the package: /$1"
    failed=1
}
need usr/bin/timer-editor
entries=("$root"/usr/share/applications/*.desktop)
need "usr/share/applications/$(basename "${entries[0]}")"
app_id=$(basename "${entries[0]}" .desktop)
need "usr/share/metainfo/$app_id.metainfo.xml"
icon=$(sed -n 's/^Icon=//p' "${entries[0]}" 2>/dev/null || true)
for size in 16 22 24 32 48 64 128 256; do
    need "usr/share/icons/hicolor/${size}x$size/apps/$icon.png"
done
need "usr/share/icons/hicolor/scalable/apps/$icon.svg"
need usr/share/mime/packages/timer-editor.xml
need usr/share/man/man1/timer-editor.1.gz
need usr/bin/timer-file
need usr/libexec/timer-editor/timer-file-pdf
need usr/lib/timer-editor/print/libtimer-editor-print.so
need usr/share/man/man1/timer-file.1.gz
need usr/share/doc/timer-editor/copyright
need usr/share/doc/timer-editor/README.md

# With this machine's libraries, as the package's dependencies bring them in.
if ldd "$root/usr/bin/timer-editor" "$root/usr/bin/timer-file" \
    "$root/usr/libexec/timer-editor/timer-file-pdf" \
    "$root/usr/lib/timer-editor/print/libtimer-editor-print.so" | grep 'not found'; then
    failed=1
fi
# The packaged programs answer without a display.
version=$(dpkg-deb --field "$deb" Version)
for program in timer-editor timer-file; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 \
        "$root/usr/bin/$program" --version 2>&1) && grep -qF "${version%-*}" <<<"$out" || {
        echo "$program --version printed: $out"
        failed=1
    }
done
exit $failed
