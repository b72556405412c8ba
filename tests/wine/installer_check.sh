#!/usr/bin/env bash
# The Windows installer in a Wine prefix of its own, as on a machine that has
# never seen the program: a silent install (/S) puts the three programs, the
# uninstaller and the Start-menu entries in place and writes no file outside
# the install folder and the Start menu; the window starts from the installed
# folder with nothing but what was installed (no Qt or MinGW folder on the
# path) and closes on Alt+F4; the silent uninstall removes all of it and
# leaves the user's data.
#   installer_check.sh INSTALLER WORK_DIR
set -euo pipefail

installer=$1
work=$2
readonly title="QUELMAR D115"

for tool in Xvfb xdotool wine wineboot wineserver; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
[ -f "$installer" ] || { echo "FAIL: no installer at $installer" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=winedbg.exe=d
unset WINEPATH
xvfb_pid=""
program_pid=""
cleanup() {
    local pid
    for pid in $program_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        echo "--- the end of $log" >&2
        tail -n 20 "$log" >&2 || true
    done
    exit 1
}

# An Xvfb for the whole check: Wine's desktop process, started with the
# first program, keeps the display it found then.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + 30))
until [ -s "$work/display" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb did not start"
    sleep 0.1
done
export DISPLAY=:$(cat "$work/display")
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed"
wineserver -w
# One server for the whole check, its output away from whoever started it.
wineserver -p >/dev/null 2>&1 </dev/null
user_dir=$(cd "$WINEPREFIX/drive_c/users" && ls -d */ | grep -v '^Public/$' | head -n 1)
user_dir=$WINEPREFIX/drive_c/users/${user_dir%/}
local_data=$user_dir/AppData/Local
install_dir=$local_data/Programs/$title
start_menu=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/$title

# Every file of the prefix's drive but those the install may touch.
files_outside() {
    (cd "$WINEPREFIX/drive_c" && find . -type f | grep -v -e "^\./users/[^/]*/AppData/Local/Programs/$title/" \
        -e "^\./users/[^/]*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$title/" |
        sort)
}
files_outside >"$work/before.list"
# A journal of an earlier update: the user's data, which stays.
mkdir -p "$local_data/quelmar-d115"
echo "kept" >"$local_data/quelmar-d115/users-own-file"

wine "$installer" /S >"$work/install.log" 2>&1 || fail "the installer failed"
for file in quelmar-d115.exe quelmar-d115-cli.exe quelmar-d115-station.exe uninstall.exe \
    platforms/qwindows.dll Qt6Core.dll Qt6Widgets.dll libstdc++-6.dll; do
    [ -f "$install_dir/$file" ] || fail "not installed: $file"
done
for link in "$title.lnk" "$title Station.lnk" "Uninstall $title.lnk"; do
    [ -f "$start_menu/$link" ] || fail "no Start-menu entry $link"
done
files_outside | grep -v "^\./users/[^/]*/AppData/Local/quelmar-d115/users-own-file$" >"$work/after.list"
if ! diff "$work/before.list" "$work/after.list" >"$work/outside.diff"; then
    fail "the installer wrote outside its folder: $(grep '^>' "$work/outside.diff" | head -n 5)"
fi

# The window from the installed folder.
# Wine passes QT_* variables as WINEQT_*; the windowsvista style crashes
# under Wine's theme-less uxtheme.
(cd "$install_dir" && WINEQT_STYLE_OVERRIDE=windows exec wine ./quelmar-d115.exe --simulate=normal) \
    >"$work/window.log" 2>&1 &
program_pid=$!
deadline=$((SECONDS + 120))
until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
    kill -0 "$program_pid" 2>/dev/null || fail "the installed window program ended before showing its window"
    [ "$SECONDS" -lt "$deadline" ] || fail "no window of the installed program within 120 s"
    sleep 0.2
done
window=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
xdotool windowfocus --sync "$window" key alt+F4 2>/dev/null || true
deadline=$((SECONDS + 60))
while kill -0 "$program_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the installed window did not close on Alt+F4"
    sleep 0.2
done
wait "$program_pid" || fail "the installed window program ended with $?"
program_pid=""

wine "$install_dir/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself in the temporary folder.
deadline=$((SECONDS + 60))
while [ -e "$install_dir" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the install folder is still there: $(cd "$install_dir" && find . | head -n 5)"
    sleep 0.2
done
[ ! -e "$start_menu" ] || fail "the Start-menu folder is still there"
[ -f "$local_data/quelmar-d115/users-own-file" ] || fail "the uninstaller removed the user's data"
echo "PASS: installed, started from $title's folder, uninstalled; the user's data kept"
