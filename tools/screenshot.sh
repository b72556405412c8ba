#!/usr/bin/env bash
# Renews docs/screenshot.png: starts the built program under Xvfb with a
# simulated controller and grabs its window. Builds nothing itself.
#   tools/screenshot.sh [BINARY] [SCENARIO] [OUTPUT]
#   defaults: build/quelmar-d115, normal (a connected, ready controller),
#   docs/screenshot.png; SCENARIO "absent" shows the window with no controller.
set -euo pipefail

# Inside the virtual display (the script calls itself there): start the
# program, wait for its window, grab it, close the program.
if [ "${1:-}" = "--inside-display" ]; then
    binary=$2 scenario=$3 output=$4 settle=$5
    QT_QPA_PLATFORM=xcb "$binary" --simulate="$scenario" &
    pid=$!
    window=""
    for _ in $(seq 1 100); do
        window=$(/usr/bin/xwininfo -name "QUELMAR D115" 2>/dev/null |
            sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p') || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "screenshot: the window did not appear" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    sleep "$settle"
    /usr/bin/import -window "$window" "$output"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    exit 0
fi

cd "$(dirname "$0")/.."

binary=${1:-build/quelmar-d115}
scenario=${2:-normal}
output=${3:-docs/screenshot.png}
# Long enough for the simulated controller to be claimed and report ready.
settle_seconds=${SCREENSHOT_SETTLE:-3}

if [ ! -x "$binary" ]; then
    echo "screenshot: no program at $binary (build it first)" >&2
    exit 2
fi

# The tools come from Debian; fetched on demand.
declare -A tool_package=([xvfb-run]=xvfb [xauth]=xauth [xwininfo]=x11-utils [import]=imagemagick)
missing=()
for tool in "${!tool_package[@]}"; do
    # /usr/local/bin may hold stand-ins; only the distribution's tools will do.
    [ -x "/usr/bin/$tool" ] || missing+=("${tool_package[$tool]}")
done
if [ "${#missing[@]}" -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

mkdir -p "$(dirname "$output")"
binary=$(realpath "$binary")
output=$(realpath -m "$output")

/usr/bin/xvfb-run -a -s "-screen 0 1024x768x24" \
    "$(realpath "$0")" --inside-display "$binary" "$scenario" "$output" "$settle_seconds"
echo "screenshot: wrote $output"
