#!/usr/bin/env bash
# The window program under a Wayland compositor: weston, headless, with a
# runtime directory and a socket of its own. The program starts with a
# simulated controller in loader mode, which it updates without a click. The
# trace must end the update verified; the program's own Wayland requests
# (WAYLAND_DEBUG) must show its window with a buffer on screen, and the
# "ISP OK" box as a window of its own whose parent is the main window, which
# is what lets the compositor place it.
#   wayland_check.sh PROGRAM [SCREENSHOT.png]
# With SCREENSHOT it saves the compositor's screen with the box open there.
# Exits 77 (skipped) when weston or Qt's Wayland platform plugin is missing.
set -euo pipefail

program=$1
screenshot=${2:-}
readonly title="QUELMAR D115"

skip() {
    echo "SKIP: $*"
    exit 77
}
command -v weston >/dev/null 2>&1 || skip "weston is not installed (apt-get install weston)"

# XDG_RUNTIME_DIR must belong to the user alone; weston's socket goes there.
run=$(mktemp -d)
chmod 700 "$run"
weston_pid=""
program_pid=""
cleanup() {
    local pid
    for pid in $program_pid $weston_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$run"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    local log
    for log in weston.log program.log; do
        echo "--- the end of $log" >&2
        tail -n 30 "$run/$log" >&2 || true
    done
    exit 1
}

# wait_for WHAT SECONDS COMMAND...: until COMMAND succeeds; fails when the
# time is up or weston or the program has ended.
wait_for() {
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds)) pid
    until "$@"; do
        for pid in $weston_pid $program_pid; do
            kill -0 "$pid" 2>/dev/null && continue
            if grep -q 'Could not find the Qt platform plugin "wayland"' "$run/program.log" 2>/dev/null; then
                skip "Qt's Wayland platform plugin is not installed (apt-get install qt6-wayland)"
            fi
            fail "process $pid ended while waiting for $what"
        done
        [ "$SECONDS" -lt "$deadline" ] || fail "no $what within $seconds s"
        sleep 0.2
    done
}

export XDG_RUNTIME_DIR=$run
socket=quelmar-check
# The pixman renderer draws the screen, so that it can be captured (--debug).
weston --backend=headless-backend.so --use-pixman --debug --socket="$socket" \
    --width=1024 --height=768 --idle-time=0 >"$run/weston.log" 2>&1 &
weston_pid=$!
wait_for "weston socket" 60 test -S "$run/$socket"

# No X display to fall back to; the keep-block journal stays in $run.
env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    XDG_STATE_HOME="$run/state" \
    "$program" --simulate=loader --trace "$run/trace" >"$run/program.log" 2>&1 &
program_pid=$!

# A simulated update takes about 15 s; the margin is for a loaded machine.
wait_for "RESULT line in the trace" 600 grep -qs ' RESULT ' "$run/trace"
grep -Eq '^[0-9]+ RESULT [0-9A-F]{4}:[0-9A-F]{4} ok$' "$run/trace" ||
    fail "the update did not end verified: $(grep ' RESULT ' "$run/trace")"
echo "trace: $(grep ' RESULT ' "$run/trace")"

# toplevels_shown: one line per top-level window of the program that has a
# buffer attached: "<toplevel> <parent toplevel or -> <title>".
toplevels_shown() {
    awk '
        / -> xdg_wm_base@[0-9]+\.get_xdg_surface\(/ {
            match($0, /new id xdg_surface@[0-9]+/); xdg = substr($0, RSTART + 7, RLENGTH - 7)
            match($0, /wl_surface@[0-9]+\)/); surface_of[xdg] = substr($0, RSTART, RLENGTH - 1)
        }
        / -> xdg_surface@[0-9]+\.get_toplevel\(/ {
            match($0, /xdg_surface@[0-9]+/); xdg = substr($0, RSTART, RLENGTH)
            match($0, /new id xdg_toplevel@[0-9]+/); top = substr($0, RSTART + 7, RLENGTH - 7)
            surface[top] = surface_of[xdg]; parent[top] = "-"; order[++count] = top
        }
        / -> xdg_toplevel@[0-9]+\.set_parent\(xdg_toplevel@/ {
            match($0, /xdg_toplevel@[0-9]+\./); top = substr($0, RSTART, RLENGTH - 1)
            match($0, /\(xdg_toplevel@[0-9]+/); parent[top] = substr($0, RSTART + 1, RLENGTH - 1)
        }
        / -> xdg_toplevel@[0-9]+\.set_title\(/ {
            match($0, /xdg_toplevel@[0-9]+/); top = substr($0, RSTART, RLENGTH)
            match($0, /".*"/); title[top] = substr($0, RSTART + 1, RLENGTH - 2)
        }
        / -> wl_surface@[0-9]+\.attach\(wl_buffer@/ {
            match($0, /wl_surface@[0-9]+/); attached[substr($0, RSTART, RLENGTH)] = 1
        }
        END {
            for (i = 1; i <= count; ++i) {
                top = order[i]
                if (attached[surface[top]]) print top, parent[top], title[top]
            }
        }' "$run/program.log"
}
box_shown() {
    local window
    window=$(toplevels_shown | awk -v title="$title" '$2 == "-" && substr($0, index($0, $3)) == title { print $1; exit }')
    [ -n "$window" ] && toplevels_shown | awk -v window="$window" '$2 == window { found = 1 } END { exit !found }'
}
wait_for "\"ISP OK\" box over the window" 120 box_shown
echo "windows shown (toplevel, parent, title):"
toplevels_shown | sed 's/^/    /'

if [ -n "$screenshot" ]; then
    sleep 1 # one more frame of the compositor with the box drawn
    (cd "$run" && WAYLAND_DISPLAY="$socket" weston-screenshooter >"$run/screenshooter.log" 2>&1) ||
        fail "weston-screenshooter failed: $(cat "$run/screenshooter.log")"
    shots=("$run"/wayland-screenshot-*.png)
    [ -f "${shots[0]}" ] || fail "weston-screenshooter wrote no picture"
    mv "${shots[0]}" "$screenshot"
    echo "screenshot: $screenshot"
fi
echo "the window program updated the simulated controller under Wayland"
