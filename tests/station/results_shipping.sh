#!/usr/bin/env bash
# The station's dated results files collected by a real log shipper: rsyslog
# as an ordinary process with a configuration of its own (its own work
# folder and pid file, imfile following results-*.jsonl, each line written
# out whole), beside the station on a simulated line. The station runs
# three times: twice on one day (a clean stop and a start again, appending
# to the same file) and once on the next, whose file is new. The station
# names its file by the day it starts, so each run starts under faketime on
# the day it stands for. Every record must arrive exactly once and whole.
#   results_shipping.sh STATION
# Exits 77 (skipped) only when a tool it needs is not installed.
set -uo pipefail
station=$1
missing=()
for tool in rsyslogd Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
# The library itself, not the faketime wrapper: a signal must reach the station.
faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1)
[ -n "$faketime_lib" ] || missing+=(libfaketime)
if [ "${#missing[@]}" -gt 0 ]; then
    echo "SKIP: not installed: ${missing[*]}"
    exit 77
fi

work=$(mktemp -d)
xvfb_pid=""
rsyslog_pid=""
station_pid=""
cleanup() {
    for pid in "$station_pid" "$rsyslog_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -20 "$log"; }
    done
    exit 1
}

# wait_until SECONDS WHAT COMMAND...: polls COMMAND every 0.2 s.
wait_until() {
    local limit=$1 what=$2
    shift 2
    local end=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || fail "no $what within $limit s"
        sleep 0.2
    done
}

lines_in() { cat "$@" 2>/dev/null | wc -l; }

# The shipper reads what the station writes, as a collector on a station
# would: as a user of its own where the test runs as root.
umask 022
state=$work/state
results_dir=$state/quelmar-d115
mkdir -p "$results_dir" "$work/rsyslog" "$work/runtime"
chmod 700 "$work/runtime"
shipped=$work/shipped/results.jsonl
mkdir -p "$work/shipped"
as_shipper=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$work/rsyslog" "$work/shipped"
    chmod 755 "$work"
    as_shipper=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

cat >"$work/rsyslog.conf" <<EOF
global(workDirectory="$work/rsyslog" maxMessageSize="64k")
module(load="imfile" mode="inotify")
# The record as it was written, and nothing around it.
template(name="record" type="string" string="%msg%\n")
ruleset(name="results") {
    action(type="omfile" file="$shipped" template="record")
}
input(type="imfile" file="$results_dir/results-*.jsonl" tag="quelmar-d115-results"
      ruleset="results" freshStartTail="off" reopenOnTruncate="on")
EOF
"${as_shipper[@]}" rsyslogd -n -f "$work/rsyslog.conf" -i "$work/rsyslog/rsyslogd.pid" \
    >"$work/rsyslog.log" 2>&1 &
rsyslog_pid=$!

# A display of its own: the line is started from the keyboard, as an
# operator starts it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until 30 "display" test -s "$work/display"
export DISPLAY=:$(tr -d '\n' <"$work/display")

title="QUELMAR D115 station"
# run_station DAY HOUR UNITS: the station started on DAY at HOUR, its line
# started, and stopped cleanly (SIGTERM: the running updates end first) once
# its file holds UNITS more records. The fake clock runs on from there.
run_station() {
    local day=$1 hour=$2 units=$3
    local file=$results_dir/results-$day.jsonl
    local before
    before=$(lines_in "$file")
    LD_PRELOAD=$faketime_lib FAKETIME="@$day $hour:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        XDG_STATE_HOME=$state XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb TZ=UTC \
        "$station" --simulate=line,count=4,speed=100,gap=100,faults=25 \
        >>"$work/station.log" 2>&1 &
    station_pid=$!
    local window=""
    find_window() {
        window=$(xdotool search --name "^$title\$" 2>/dev/null | head -1)
        [ -n "$window" ]
    }
    wait_until 60 "station window" find_window
    # Alt+S again while no record has come: a window still being mapped may
    # miss the first. Once the line runs, Start line is disabled.
    started() { [ "$(lines_in "$file")" -gt "$before" ]; }
    local tries=0
    until started; do
        [ "$tries" -lt 12 ] || fail "the line did not start on $day"
        tries=$((tries + 1))
        sleep 0.5
        xdotool windowfocus "$window" 2>/dev/null
        sleep 0.2
        xdotool key alt+s
        local end=$((SECONDS + 5))
        until started || [ "$SECONDS" -ge "$end" ]; do sleep 0.2; done
    done
    enough() { [ "$(lines_in "$file")" -ge $((before + units)) ]; }
    wait_until 60 "$units results on $day" enough
    kill -TERM "$station_pid"
    wait "$station_pid"
    local code=$?
    station_pid=""
    [ "$code" -eq 0 ] || fail "the station ended with $code on $day"
}

run_station 2026-12-15 12 6
run_station 2026-12-15 13 6
run_station 2026-12-16 09 6

files=("$results_dir"/results-*.jsonl)
[ "${#files[@]}" -eq 2 ] || fail "expected two dated files, found ${files[*]}"
written=$(lines_in "${files[@]}")
caught_up() { [ "$(lines_in "$shipped")" -ge "$written" ]; }
wait_until 60 "catch-up of the shipper ($written records)" caught_up
# Anything late would show as a duplicate.
sleep 2

python3 - "$shipped" "${files[@]}" <<'EOF' || fail "the shipped records differ from the station's"
import collections, json, sys
shipped_path, *result_paths = sys.argv[1:]
def lines(path):
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()
written = [line for path in result_paths for line in lines(path)]
shipped = lines(shipped_path)
for line in written:
    record = json.loads(line)
    assert record["program"] == "quelmar-d115-station", record
    assert len(record["image_sha256"]) == 64, record
counts = collections.Counter(shipped)
written_counts = collections.Counter(written)
assert all(n == 1 for n in written_counts.values()), "the station wrote a record twice"
lost = [line for line in written if counts[line] == 0]
twice = [line for line, n in counts.items() if n > 1]
foreign = [line for line in counts if line not in written_counts]
for name, found in (("lost", lost), ("shipped twice", twice), ("not whole", foreign)):
    for line in found[:5]:
        print(f"{name}: {line}")
if lost or twice or foreign:
    sys.exit(1)
days = collections.Counter(json.loads(line)["time"][:10] for line in shipped)
assert set(days) == {"2026-12-15", "2026-12-16"}, days
# The first day's file holds both of its runs: the restart appended to it.
hours = {json.loads(line)["time"][11:13] for line in lines(result_paths[0])}
assert hours == {"12", "13"}, hours
print(f"{len(shipped)} records shipped whole and once from {len(result_paths)} files: "
      + ", ".join(f"{d}: {n}" for d, n in sorted(days.items())))
EOF
