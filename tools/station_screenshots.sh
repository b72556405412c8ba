#!/usr/bin/env bash
# Renews the station's pictures in docs/: a simulated line under way with
# open failures (station.png), the New shift question with the summary of
# the shift that ends (station-shift.png), and a second export of the log
# narrowed to failures, asking before it replaces the first
# (station-export.png). Builds nothing itself.
#   tools/station_screenshots.sh [BINARY]   (default build/quelmar-d115-station)
# SCREENSHOT_LINE_SECONDS sets how long the line runs before the first one.
set -euo pipefail

title="QUELMAR D115 station"

# The geometry of the window called `name`, as import's -crop takes it.
window_geometry() {
    /usr/bin/xwininfo -name "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width/ {w=$NF} /^ *Height/ {h=$NF}
        END {if (w) printf "%dx%d+%d+%d", w, h, x, y}'
}

wait_for_window() {
    for _ in $(seq 1 150); do
        [ -n "$(window_geometry "$1")" ] && return 0
        sleep 0.1
    done
    echo "station screenshots: no window called '$1' appeared" >&2
    return 1
}

# The whole screen, cut to the station's window: a question it opens shows
# over it.
grab() {
    /usr/bin/import -window root -crop "$(window_geometry "$title")" +repage "$1"
    echo "station screenshots: wrote $1"
}

key() {
    # No window manager gives the focus: take it for the window first.
    local window
    window=$(/usr/bin/xdotool search --onlyvisible --name "$1" | tail -1)
    /usr/bin/xdotool windowfocus --sync "$window" key --clearmodifiers "$2"
    sleep 1
}

if [ "${1:-}" = "--inside-display" ]; then
    binary=$2 docs=$3 line_seconds=$4
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch/home/Documents" "$scratch/state" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    HOME="$scratch/home" XDG_STATE_HOME="$scratch/state" XDG_RUNTIME_DIR="$scratch/runtime" \
        LANG=C QT_QPA_PLATFORM=xcb "$binary" --simulate=line,count=8,speed=3 \
        --results "$scratch/results.jsonl" --operator "A. Smith" --lot L-17 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
    wait_for_window "$title"
    # Without a window manager the window keeps its first size: make it the
    # station's default, as a desktop would show it.
    /usr/bin/xdotool search --name "$title" windowsize --sync 1280 800 2>/dev/null || true
    key "$title" alt+s
    sleep "$line_seconds"
    grab "$docs/station.png"

    key "$title" alt+h
    wait_for_window "New shift"
    sleep 1
    grab "$docs/station-shift.png"
    key "New shift" Escape

    key "$title" alt+f
    key "$title" alt+e
    wait_for_window "Export the log"
    key "Export the log" Return
    key "$title" alt+e
    wait_for_window "Export the log"
    key "Export the log" Return
    sleep 1
    grab "$docs/station-export.png"
    key "$title" Escape

    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    exit 0
fi

cd "$(dirname "$0")/.."
binary=${1:-build/quelmar-d115-station}
if [ ! -x "$binary" ]; then
    echo "station screenshots: no program at $binary (build it first)" >&2
    exit 2
fi
for tool in xvfb-run xwininfo xdotool import; do
    if [ ! -x "/usr/bin/$tool" ]; then
        echo "station screenshots: /usr/bin/$tool is missing (packages xvfb, x11-utils, xdotool, imagemagick)" >&2
        exit 2
    fi
done
/usr/bin/xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$(realpath "$0")" --inside-display "$(realpath "$binary")" "${SCREENSHOT_DOCS:-$(realpath docs)}" \
    "${SCREENSHOT_LINE_SECONDS:-40}"
