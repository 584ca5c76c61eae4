#!/bin/sh
# Makes a Wine prefix as the Windows tests and the installer's check want it:
#   wine-prefix.sh PREFIX
# - E: a removable drive (Wine's type "floppy") over the folder PREFIX/stick, which stands for
#   the machine's USB stick;
# - the Chinese font that the Linux build uses (WenQuanYi Micro Hei) among the prefix's fonts,
#   and substituted for the fonts of Wine's own dialogs, which otherwise show boxes for Chinese.
# Runs without a display; the caller keeps others from making the same prefix meanwhile.
set -eu
WINEPREFIX=$1
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX/stick"
wineboot --init >/dev/null 2>&1
settings=$WINEPREFIX/settings.reg
cat >"$settings" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\Software\Wine\Drives]
"e:"="floppy"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"MS Shell Dlg"="WenQuanYi Micro Hei"
"MS Shell Dlg 2"="WenQuanYi Micro Hei"
"Tahoma"="WenQuanYi Micro Hei"
REG
wine reg import "$(winepath -w "$settings" 2>/dev/null)" >/dev/null 2>&1
ln -sfn ../stick "$WINEPREFIX/dosdevices/e:"
# In the prefix's font folder too, where Qt's font database on Windows looks for fonts.
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
[ ! -e "$font" ] || ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/wqy-microhei.ttc"
# The drives' types are read when Wine starts: the next program sees the removable E:.
wineserver -w
