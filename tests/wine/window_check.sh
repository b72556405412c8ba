#!/usr/bin/env bash
# The Windows window program under Wine on Xvfb, as a user drives it: its
# window is shown, DOWNLOAD is pressed against a simulated controller in
# normal mode, the update ends "ISP OK" (the trace's verdict, and the box the
# window opens for it), the box is answered, and the controller comes back in
# normal mode. The Linux program is driven alike on its own Xvfb, and the two
# traces must be the same line for line apart from the times; the input
# reports of the controller in normal mode are left out, as the controller
# sends them as it pleases.
#   window_check.sh WINE_RUN WINDOWS_PROGRAM LINUX_PROGRAM WORK_DIR
# WINE_RUN is the build's wine-run; WORK_DIR keeps the traces and logs.
set -euo pipefail

wine_run=$1
windows_program=$2
linux_program=$3
work=$4
readonly title="QUELMAR D115"

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done
[ -x "$linux_program" ] || { echo "FAIL: no Linux program at $linux_program" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
xvfb_pid=""
program_pid=""
cleanup() {
    local pid
    for pid in $program_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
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

# wait_for WHAT SECONDS COMMAND...: until COMMAND succeeds.
wait_for() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for $what"
        [ "$SECONDS" -lt "$deadline" ] || fail "no $what within $seconds s"
        sleep 0.2
    done
}

windows_named() {
    xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true
}
has_windows() { [ "$(windows_named | wc -l)" -ge "$1" ]; }
trace_has() { grep -Eq "$2" "$1" 2>/dev/null; }
count_in_trace() { [ "$(grep -Ec "$2" "$1" 2>/dev/null || true)" -ge "$3" ]; }

# drive NAME COMMAND...: one run on an Xvfb of its own, its trace in
# $work/NAME.trace.
drive() {
    local name=$1
    shift
    local trace=$work/$name.trace
    local display_file=$work/$name.display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" \
        >"$work/$name-xvfb.log" 2>&1 &
    xvfb_pid=$!
    local deadline=$((SECONDS + 30))
    until [ -s "$display_file" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb did not start"
        sleep 0.1
    done
    export DISPLAY=:$(cat "$display_file")

    "$@" --simulate=normal --trace "$trace" >"$work/$name.log" 2>&1 &
    program_pid=$!
    # Wine's first window in a fresh prefix takes a while.
    wait_for "window of $name" 120 has_windows 1
    local shown
    shown=$(windows_named | wc -l)
    local window
    window=$(windows_named | head -n 1)
    # DOWNLOAD is enabled, and takes the focus, once the controller says it
    # is ready; Return presses it then. The restart request ("ISP", string
    # 254) says it was pressed.
    local deadline=$((SECONDS + 60))
    until trace_has "$trace" ' STR [0-9A-F:]+ 254 '; do
        [ "$SECONDS" -lt "$deadline" ] || fail "DOWNLOAD could not be pressed in $name"
        xdotool windowfocus --sync "$window" key Return 2>/dev/null || true
        sleep 0.5
    done
    wait_for "verdict of $name" 180 trace_has "$trace" ' RESULT '
    trace_has "$trace" ' RESULT [0-9A-F:]+ ok$' || fail "$name: $(grep ' RESULT ' "$trace")"
    # The "ISP OK" box: one window more than before.
    wait_for "box of $name" 60 has_windows $((shown + 1))
    local box
    box=$(windows_named | grep -vx "$window" | head -n 1)
    xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
    # Back in normal mode: the version asked for a second time.
    wait_for "controller back in normal mode in $name" 60 \
        count_in_trace "$trace" ' STR [0-9A-F:]+ 200 ' 2
    # Closed as its user closes it: Alt+F4 on Windows; SIGTERM on Linux,
    # where Xvfb has no window manager to ask the window to close.
    if [ "$name" = windows ]; then
        xdotool windowfocus --sync "$window" key alt+F4 2>/dev/null || true
        local deadline=$((SECONDS + 60))
        while kill -0 "$program_pid" 2>/dev/null; do
            [ "$SECONDS" -lt "$deadline" ] || fail "the window did not close on Alt+F4"
            sleep 0.2
        done
    else
        kill "$program_pid" 2>/dev/null || true
    fi
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}

# The trace without times and normal-mode input reports, up to the controller
# back in normal mode.
comparable() {
    cut -d' ' -f2- "$1" | grep -Ev '^REPEAT |^IN 3A51:' |
        awk '{ print } / 200 "/ && ++seen == 2 { exit }'
}

# Wine replaces LOCALAPPDATA and TEMP of a program started from Linux: the
# build's launcher sets them (tests/wine/env_launch.cpp). The windowsvista
# style crashes under Wine's theme-less uxtheme; the classic Windows style
# draws the same controls.
mkdir -p "$work/windows-data" "$work/windows-temp" "$work/linux-state" "$work/linux-run"
chmod 700 "$work/linux-run"
QUELMAR_TEST_SET_LOCALAPPDATA="Z:$work/windows-data" QUELMAR_TEST_SET_TEMP="Z:$work/windows-temp" \
    QUELMAR_TEST_SET_TMP="Z:$work/windows-temp" QUELMAR_TEST_SET_QT_STYLE_OVERRIDE=windows \
    drive windows "$wine_run" "$windows_program"
windows_trace=$work/windows.trace
XDG_STATE_HOME="$work/linux-state" XDG_RUNTIME_DIR="$work/linux-run" QT_QPA_PLATFORM=xcb \
    drive linux "$linux_program"

comparable "$windows_trace" >"$work/windows.comparable"
comparable "$work/linux.trace" >"$work/linux.comparable"
if ! cmp -s "$work/windows.comparable" "$work/linux.comparable"; then
    diff "$work/linux.comparable" "$work/windows.comparable" | head -n 20 >&2
    fail "the Windows trace differs from the Linux one (in $work)"
fi
echo "PASS: ISP OK under Wine; $(wc -l <"$work/windows.comparable") trace lines as on Linux"
