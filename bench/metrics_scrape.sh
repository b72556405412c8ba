#!/usr/bin/env bash
# What serving the metrics costs the UI thread: a line program on the
# simulated line (16 ports at the real pacing), its main thread's processor
# time read from /proc/PID/task/PID/schedstat over stretches without
# scraping and as many with a scraper asking GET /metrics once a second
# (curl), in the same process; PASS under 0.5% of a core more. A
# measurement, not a test.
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

# main_ns PID: the processor time of the process's main thread (the UI
# thread), in nanoseconds, as the scheduler counts it.
main_ns() {
    cut -d' ' -f1 "/proc/$1/task/$1/schedstat"
}
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# measure NAME PID PORT: stretches without and with scraping, taken in turn
# (four of SECONDS/2 each) so that the line's own ups and downs fall on
# both; one line of figures.
measure() {
    local name=$1 pid=$2 port=$3 half=$((seconds / 2)) quiet=0 scraped=0 scrapes=0
    local round before start
    # Let the line fill first: every port busy.
    sleep 20
    for round in 1 2; do
        before=$(main_ns "$pid")
        sleep "$half"
        quiet=$((quiet + $(main_ns "$pid") - before))
        before=$(main_ns "$pid")
        start=$SECONDS
        while [ $((SECONDS - start)) -lt "$half" ]; do
            curl -sf -o /dev/null "http://127.0.0.1:$port/metrics" && scrapes=$((scrapes + 1))
            sleep 1
        done
        scraped=$((scraped + $(main_ns "$pid") - before))
    done
    awk -v n="$name" -v q="$quiet" -v s="$scraped" -v secs="$((2 * half))" -v k="$scrapes" \
        -v size="$(curl -sf "http://127.0.0.1:$port/metrics" | wc -c)" 'BEGIN {
        qs = q / 1e9 / secs * 100; ss = s / 1e9 / secs * 100
        printf "%-8s UI thread %.3f%% of a core without scraping, %.3f%% with %d scrapes (%d bytes each): %+.3f%% (%.2f ms a scrape) %s\n",
            n, qs, ss, k, size, ss - qs, k ? (s - q) / 1e6 / k : 0,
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
