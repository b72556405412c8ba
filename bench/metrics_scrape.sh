#!/usr/bin/env bash
# What serving the metrics costs the UI thread: a line program on the
# simulated line, its main thread's processor time read from
# /proc/PID/task/PID/stat over a stretch without scraping and an equal
# stretch with a scraper asking GET /metrics once a second (curl), in the
# same process. A measurement, not a test.
#   bench/metrics_scrape.sh [BUILD_DIR [SECONDS [cli|station]...]]
# Defaults: build, 60 s a stretch, both programs (the station on Xvfb, its
# line started with Alt+S through xdotool).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-60}
shift 2 || shift $# || true
programs=("$@")
[ "${#programs[@]}" -gt 0 ] || programs=(cli station)
scenario=line,count=16,speed=1
work=$(mktemp -d)
children=()
cleanup() {
    local pid
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

ticks=$(getconf CLK_TCK)
# main_ticks PID: user plus system time of the process's main thread.
main_ticks() {
    # Fields after the command's closing parenthesis: utime and stime are
    # the 12th and 13th of them.
    sed 's/.*) //' "/proc/$1/task/$1/stat" | awk '{ print $12 + $13 }'
}
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# measure NAME PID PORT: both stretches, one line of figures.
measure() {
    local name=$1 pid=$2 port=$3 before after quiet scraped scrapes=0 start
    # Let the line fill first: every port busy.
    sleep 20
    before=$(main_ticks "$pid")
    sleep "$seconds"
    after=$(main_ticks "$pid")
    quiet=$((after - before))
    before=$after
    start=$SECONDS
    while [ $((SECONDS - start)) -lt "$seconds" ]; do
        curl -sf -o /dev/null "http://127.0.0.1:$port/metrics" && scrapes=$((scrapes + 1))
        sleep 1
    done
    after=$(main_ticks "$pid")
    scraped=$((after - before))
    awk -v n="$name" -v q="$quiet" -v s="$scraped" -v t="$ticks" -v secs="$seconds" \
        -v k="$scrapes" -v size="$(curl -sf "http://127.0.0.1:$port/metrics" | wc -c)" 'BEGIN {
        qs = q / t / secs * 100; ss = s / t / secs * 100
        printf "%-8s UI thread %.2f%% of a core without scraping, %.2f%% with %d scrapes (%d bytes each): %+.2f%% (%.2f ms a scrape) %s\n",
            n, qs, ss, k, size, ss - qs, k ? (s - q) / t * 1000 / k : 0,
            ss - qs < 0.5 ? "PASS" : "FAIL"
    }'
}

for program in "${programs[@]}"; do
    port=$(free_port)
    mkdir -p "$work/$program/state" "$work/$program/runtime"
    chmod 700 "$work/$program/runtime"
    export XDG_STATE_HOME=$work/$program/state XDG_RUNTIME_DIR=$work/$program/runtime
    case "$program" in
    cli)
        "$build/quelmar-d115-cli" update --loop --all --simulate=$scenario --metrics "$port" \
            --quiet >/dev/null 2>&1 &
        pid=$!
        children+=("$pid")
        ;;
    station)
        Xvfb :97 -screen 0 1280x900x24 -nolisten tcp 2>/dev/null &
        children+=($!)
        sleep 1
        DISPLAY=:97 QT_QPA_PLATFORM=xcb "$build/quelmar-d115-station" --simulate=$scenario \
            --metrics "$port" --results "$work/station.jsonl" >/dev/null 2>&1 &
        pid=$!
        children+=("$pid")
        window=$(DISPLAY=:97 xdotool search --sync --onlyvisible --name "QUELMAR D115 station" | head -1)
        DISPLAY=:97 xdotool windowfocus --sync "$window" key alt+s
        ;;
    *)
        echo "usage: $0 [BUILD_DIR [SECONDS [cli|station]...]]" >&2
        exit 2
        ;;
    esac
    measure "$program" "$pid" "$port"
done
