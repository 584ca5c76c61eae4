#!/usr/bin/env bash
# Checks the Windows installer as a user meets it, under Wine in a prefix of its own:
#   bash scripts/check-windows-installer.sh INSTALLER [PREFIX]
# installs it silently, checks what it put on the PC (the programs and what they load, the
# start-menu entry, the .mtf file type with its open command), starts the installed editor on a
# virtual display with a Chinese-named file in a Chinese-named folder as its argument, as
# Explorer's double-click does, checks that the window's title shows that path, and
# uninstalls, checking that the programs and the file type are gone.
set -euo pipefail
installer=$(realpath "$1")
prefix=$(realpath -m "${2:-$(dirname "$installer")/wine-installer}")
here=$(cd "$(dirname "$0")/.." && pwd)

rm -rf "$prefix"
sh "$here/cmake/wine-prefix.sh" "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

echo "installing $(basename "$installer") silently"
wine "$installer" /S
wineserver -w
folder="$prefix/drive_c/Program Files/Timer Schedule Editor"
for f in bin/timer-editor.exe bin/timer-file.exe bin/qt.conf bin/Qt6Core.dll bin/Qt6Widgets.dll \
    bin/Qt6PrintSupport.dll bin/platforms/qwindows.dll bin/styles/qwindowsvistastyle.dll \
    bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll \
    bin/translations/qtbase_zh_CN.qm Uninstall.exe; do
    [ -e "$folder/$f" ] || fail "not installed: $f"
done
find "$prefix/drive_c" -name 'Timer Schedule Editor.lnk' | grep -q . || fail "no start-menu entry"
command=$(wine reg query 'HKCR\TimerEditor.mtf\shell\open\command' /ve 2>/dev/null | tr -d '\r')
echo "$command" | grep -qF '"C:\Program Files\Timer Schedule Editor\bin\timer-editor.exe" "%1"' ||
    fail "the .mtf type does not open with the editor: $command"
wine reg query 'HKCR\.mtf' /ve 2>/dev/null | grep -q 'TimerEditor.mtf' || fail "no .mtf file type"

# A timer file of an empty week (81,921 bytes, run program 1) under a name as Chinese users
# give one, in a folder as they name one.
mkdir -p "$prefix/drive_c/定时 文件"
file="$prefix/drive_c/定时 文件/学校 一周.mtf"
head -c 81920 /dev/zero >"$file"
printf '\001' >>"$file"
shown='C:\定时 文件\学校 一周.mtf'

echo "starting the installed editor with $shown"
# A Wine session started without a display keeps its windows off the display: this one starts
# anew on the virtual display.
wineserver -w
# The title as the X server has it from Wine (xprop prints _NET_WM_NAME in UTF-8).
title=$(xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    wine "C:\\Program Files\\Timer Schedule Editor\\bin\\timer-editor.exe" "$1" &
    for i in $(seq 1 60); do
        for id in $(xdotool search --onlyvisible --name "" 2>/dev/null); do
            name=$(xprop -id "$id" _NET_WM_NAME 2>/dev/null |
                sed -n "s/^_NET_WM_NAME(UTF8_STRING) = \"\(.*\)\"$/\1/p")
            case $name in
                *定时编辑---*)
                    [ -z "${SHOT:-}" ] || { sleep 2; import -window root "$SHOT"; }
                    echo "$name"
                    wineserver -k
                    exit 0
                    ;;
            esac
        done
        sleep 1
    done
    wineserver -k' sh "$shown") || true
echo "window title: $title"
[ "$title" = "VA3zavez定时编辑---$shown" ] || fail "the title does not show the file"
wineserver -w || true

echo "uninstalling"
wine "$folder/Uninstall.exe" /S "_?=C:\\Program Files\\Timer Schedule Editor"
wineserver -w
[ ! -e "$folder/bin/timer-editor.exe" ] || fail "the uninstaller left the editor"
if wine reg query 'HKCR\TimerEditor.mtf' >/dev/null 2>&1; then fail "the file type stayed"; fi

[ "$failures" -eq 0 ] || exit 1
echo "installer checked: installed, opened $shown, uninstalled"
