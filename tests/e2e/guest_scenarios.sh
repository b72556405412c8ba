#!/bin/bash
# Runs inside the test VM: plays the person in front of the program for each
# scenario named in E2E_SCENARIOS. Per scenario, /tmp/results/<name>/ gets the
# program's trace, the emulated controller's log and flash dumps, and
# "events": what the person saw and did, for the checker on the host.
set -euo pipefail

readonly window_title='^QUELMAR D115$' station_title='^QUELMAR D115 station$'
# The title the window searches look for; the station's scenario sets its own.
title=$window_title
readonly normal_vid=3A51 loader_vid=3A52
# Bounded waits (seconds). The CPU is emulated and the host's cores may be
# busy with a build: the first start of the program alone, its libraries
# read over 9p for the first time, has taken over 40 s then. Each wait is
# several times what its step takes on a busy host; they end at once when the
# step is done.
readonly device_wait=60 window_wait=120 ready_wait=60 update_wait=180 comeback_wait=60 exit_wait=60
readonly box_wait=30 click_wait=15

stamp() { echo "[$(cut -d' ' -f1 /proc/uptime)] $*"; }

# wait_for SECONDS COMMAND...: polls until COMMAND succeeds; false on time-out.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

note() { echo "$*" >>"$dir/events"; }
trace_has() { grep -qE "$1" "$dir/trace.log" 2>/dev/null; }
trace_count() { grep -cE "$1" "$dir/trace.log" 2>/dev/null || true; }
trace_lines() { wc -l <"$dir/trace.log"; }

device_present() {
    grep -qix "$1" /sys/bus/usb/devices/*/idVendor 2>/dev/null
}

# Options every controller of a scenario is started with (window-restarts
# sets its restart delays here).
device_options=()
start_device() {
    "$E2E_SERVER" "$@" "${device_options[@]}" --dump "$dir" 2>>"$dir/device.err" &
    server_pid=$!
}

stop_device() {
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" || note "DEVICE-EXIT $?"
}

visible_windows() { xdotool search --onlyvisible --name "$title" 2>/dev/null || true; }
main_window_shown() {
    main=$(visible_windows | head -n 1)
    [ -n "$main" ]
}
# Message boxes carry the same caption as the window.
message_box() { visible_windows | grep -vx "$main" | head -n 1; }
box_shown() { box=$(message_box) && [ -n "$box" ]; }
box_gone() { ! visible_windows | grep -qx "$1"; }
program_exited() { ! kill -0 "$program_pid" 2>/dev/null; }
# Like wait_for, in steps fine enough to time the program's close.
wait_for_exit() {
    local deadline=$((SECONDS + $1))
    until program_exited; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}
uptime_s() { cut -d' ' -f1 /proc/uptime; }
elapsed_ms() { echo "$(uptime_s) $1" | awk '{ printf "%d", ($1 - $2) * 1000 }'; }
# version_read_times N: the trace shows string 200 of the normal-mode device N times.
version_read_times() { [ "$(trace_count " STR $normal_vid:[0-9A-F]{4} 200 ")" -ge "$1" ]; }

start_program() {
    "$E2E_PROGRAM" --trace "$dir/trace.log" >"$dir/program.log" 2>&1 &
    program_pid=$!
    wait_for "$window_wait" main_window_shown || { note "NO-WINDOW"; return 1; }
    note "WINDOW $main"
}

# Closes the box the way a person does: focus it, press Return.
close_box() {
    note "BOX-CLOSING $(trace_lines)"
    xdotool windowfocus --sync "$box" key Return || true
    wait_for "$box_wait" box_gone "$box" || note "BOX-STAYED"
    note "BOX-CLOSED $(trace_lines)"
}

# An update's verdict box: before closing it, give the program a moment in
# which a RESET would show in the trace if it were sent too early.
close_verdict_box() {
    wait_for "$update_wait" box_shown || { note "NO-BOX"; return 1; }
    note "BOX-SHOWN $(trace_lines)"
    sleep 1
    close_box
}

close_program() {
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid" || true
        note "EXIT gone-before-close"
        return
    fi
    local asked
    asked=$(uptime_s)
    "$E2E_CLOSE_WINDOW" "$main" || true
    if wait_for_exit "$exit_wait"; then
        local status=0
        wait "$program_pid" || status=$?
        note "EXIT $status"
        note "CLOSE-MS $(elapsed_ms "$asked")"
    else
        note "EXIT hung"
        kill -KILL "$program_pid" || true
        wait "$program_pid" || true
    fi
}

# The program did not take the controller back. Say whether the controller
# is on the bus, and whether one more device notice makes the program take
# it: then the program missed or could not yet use the first notice. The
# scenario fails either way.
not_back() {
    if ! device_present "$normal_vid"; then
        note "NOT-BACK"
        return
    fi
    note "NOT-BACK device-on-bus"
    local before
    before=$(trace_count " CLAIM $normal_vid:")
    udevadm trigger --action=add --subsystem-match=usb --attr-match=idVendor="${normal_vid,,}" || true
    if wait_for 10 eval '[ "$(trace_count " CLAIM $normal_vid:")" -gt "$before" ]'; then
        note "CLAIMED-AFTER-SECOND-NOTICE"
    fi
}

click_download() {
    # Client position of DOWNLOAD is 145,152, size 104x32; click its middle.
    xdotool mousemove --window "$main" 197 168 click 1
}

# The controller in normal mode, the window, DOWNLOAD clicked once the
# controller is ready; returns once the enter-loader request went out.
start_window_update() {
    start_device --scenario normal
    wait_for "$device_wait" device_present "$normal_vid" || { note "NO-DEVICE"; return 1; }
    start_program || return 1
    wait_for "$ready_wait" trace_has " IN $normal_vid:[0-9A-F]{4} 00 [0-9A-F]{2} 03 " ||
        { note "NOT-READY"; return 1; }
    # The button is enabled when the ready report's handler has run; try again
    # if the first click came before that.
    local attempt
    for attempt in 1 2 3 4 5; do
        note "CLICK $(trace_lines)"
        click_download
        wait_for "$click_wait" trace_has " STR $normal_vid:[0-9A-F]{4} 254 " && return
    done
    note "NO-ENTER-LOADER"
    return 1
}

scenario_normal_update() {
    start_window_update || return 1
    close_verdict_box
    wait_for "$comeback_wait" version_read_times 2 || not_back
    close_program
    stop_device
}

scenario_loader_at_start() {
    start_device --scenario loader
    wait_for "$device_wait" device_present "$loader_vid" || { note "NO-DEVICE"; return 1; }
    start_program || return 1
    close_verdict_box
    wait_for "$comeback_wait" version_read_times 1 || not_back
    close_program
    stop_device
}

scenario_unplug_mid_write() {
    start_device --scenario unplug-write --mode loader
    wait_for "$device_wait" device_present "$loader_vid" || { note "NO-DEVICE"; return 1; }
    start_program || return 1
    wait_for "$update_wait" grep -q ' DETACH unplugged' "$dir/device.log" || { note "NO-UNPLUG"; return 1; }
    note "UNPLUGGED $(trace_lines)"
    # The verdict comes as a box: wait for it as for any verdict, then close
    # every further box that shows within a while.
    local next_box_wait=$update_wait
    while wait_for "$next_box_wait" box_shown; do
        note "BOX-SHOWN $(trace_lines)"
        close_box
        next_box_wait=10
    done
    # Still there and still handling events a few seconds later?
    sleep 3
    if kill -0 "$program_pid" 2>/dev/null; then note "ALIVE"; fi
    close_program
    stop_device
}

scenario_leftover_reply() {
    # A reply that a killed program never took reaches the next one just
    # after its first READ went out, ahead of the loader's own reply.
    local cli=${E2E_PROGRAM%/*}/quelmar-d115-cli
    start_device --scenario leftover-reply
    local status=0
    timeout --kill-after=5 "$update_wait" "$cli" update --wait 30 --trace "$dir/trace.log" \
        >"$dir/program.log" 2>&1 || status=$?
    note "EXIT $status"
    stop_device
}

scenario_cli_update() {
    # The command-line updater beside the window program; no window, no
    # clicks: it waits for the controller, updates it and says how it went.
    local cli=${E2E_PROGRAM%/*}/quelmar-d115-cli
    start_device --scenario normal
    local status=0
    timeout --kill-after=5 "$update_wait" "$cli" update --wait 30 --trace "$dir/trace.log" \
        >"$dir/program.log" 2>&1 || status=$?
    note "EXIT $status"
    stop_device
}

# Two command-line updaters started at once on one controller: the one that
# takes its port first updates it; the other finds the port held and leaves
# the controller alone, through its restart into the loader and back. The
# checker reads the run that updated as the scenario's trace.
scenario_two_programs() {
    local cli=${E2E_PROGRAM%/*}/quelmar-d115-cli status_1=0 status_2=0 pid_1 pid_2 winner loser
    start_device --scenario normal
    timeout --kill-after=5 "$update_wait" "$cli" update --wait 30 --trace "$dir/trace-1.log" \
        >"$dir/program-1.log" 2>&1 &
    pid_1=$!
    timeout --kill-after=5 "$update_wait" "$cli" update --wait 30 --trace "$dir/trace-2.log" \
        >"$dir/program-2.log" 2>&1 &
    pid_2=$!
    wait "$pid_1" || status_1=$?
    wait "$pid_2" || status_2=$?
    note "EXIT-1 $status_1"
    note "EXIT-2 $status_2"
    stop_device
    if [ "$status_1" -eq 0 ]; then winner=1 loser=2; else winner=2 loser=1; fi
    note "EXIT $([ "$winner" = 1 ] && echo "$status_1" || echo "$status_2")"
    cp "$dir/trace-$winner.log" "$dir/trace.log"
    note "OTHER-CLAIMS $(grep -c ' CLAIM ' "$dir/trace-$loser.log" || true)"
    note "OTHER-OUTS $(grep -c ' OUT ' "$dir/trace-$loser.log" || true)"
    if grep -q 'is being updated by quelmar-d115-cli (pid [0-9]*); it was left alone' \
        "$dir/program-$loser.log"; then
        note "OTHER-NAMED-HOLDER"
    fi
}

# usb_ports_of VID: the kernel's names of the ports ("3-1") of devices with that vendor ID.
usb_ports_of() {
    local f
    for f in /sys/bus/usb/devices/*/idVendor; do
        grep -qix "$1" "$f" 2>/dev/null && basename "${f%/idVendor}"
    done
    return 0
}
two_normal_present() { [ "$(usb_ports_of "$normal_vid" | wc -l)" -ge 2 ]; }

# start_two_devices: two controllers in normal mode on two ports, each with
# its own keep block (units 1 and 2); their records go to a/ and b/. Sets
# pid_a, pid_b, port_a and port_b.
start_two_devices() {
    mkdir -p "$dir/a" "$dir/b"
    "$E2E_SERVER" --scenario normal --unit 1 --dump "$dir/a" 2>>"$dir/a/device.err" &
    pid_a=$!
    server_pid=$pid_a
    wait_for "$device_wait" device_present "$normal_vid" || { note "NO-DEVICE"; return 1; }
    port_a=$(usb_ports_of "$normal_vid" | head -n 1)
    "$E2E_SERVER" --scenario normal --unit 2 --dump "$dir/b" 2>>"$dir/b/device.err" &
    pid_b=$!
    wait_for "$device_wait" two_normal_present || { note "NO-SECOND-DEVICE"; stop_two_devices; return 1; }
    port_b=$(usb_ports_of "$normal_vid" | grep -vx "$port_a" | head -n 1)
}

# Both controllers unplug and write their flash dumps.
stop_two_devices() {
    kill -TERM "$pid_a" "$pid_b" 2>/dev/null || true
    wait "$pid_a" || true
    wait "$pid_b" || true
}

# split_by_port: each controller's lines of the trace, split off by its port
# and without it, beside its device log and flash dumps; the driver's events
# go with each.
split_by_port() {
    local unit port
    for unit in a b; do
        if [ "$unit" = a ]; then port=$port_a; else port=$port_b; fi
        echo "$port" >"$dir/$unit/port"
        grep -E "^[0-9]+ [A-Z]+ [0-9A-F]{4}:[0-9A-F]{4}@$port( |\$)" "$dir/trace.log" |
            sed -E "s/@$port( |\$)/\1/" >"$dir/$unit/trace.log" || true
        { cat "$dir/events"; echo "DONE 0"; } >"$dir/$unit/events"
    done
}

scenario_cli_gang() {
    # Two controllers updated at once by update --all.
    local cli=${E2E_PROGRAM%/*}/quelmar-d115-cli status=0 pid_a pid_b port_a port_b
    start_two_devices || return 1
    timeout --kill-after=5 "$update_wait" "$cli" update --all --wait 30 --trace "$dir/trace.log" \
        >"$dir/program.log" 2>&1 || status=$?
    note "EXIT $status"
    stop_two_devices
    split_by_port
}

# port_result_and_back PORT: the unit on PORT has its RESULT line and its
# version was read again in normal mode. The station reads it, releases the
# controller and ends the unit in one go on its UI thread, before it can
# take a close request.
port_result_and_back() {
    trace_has " RESULT [0-9A-F]{4}:[0-9A-F]{4}@$1 " &&
        [ "$(trace_count " STR $normal_vid:[0-9A-F]{4}@$1 200 ")" -ge 2 ]
}
both_results() { [ "$(trace_count " RESULT ")" -ge 2 ]; }
both_back() { port_result_and_back "$port_a" && port_result_and_back "$port_b"; }

# The station's window, driven from the keyboard as an operator does: Alt+S
# starts the line, which takes both controllers plugged in; once both have
# their result, Alt+T stops it, the running units go to their end, and the
# window is closed.
scenario_station_gang() {
    local pid_a pid_b port_a port_b attempt
    local title=$station_title
    start_two_devices || return 1
    "${E2E_PROGRAM%/*}/quelmar-d115-station" --trace "$dir/trace.log" >"$dir/program.log" 2>&1 &
    program_pid=$!
    wait_for "$window_wait" main_window_shown || { note "NO-WINDOW"; stop_two_devices; return 1; }
    note "WINDOW $main"
    # The window may take its first key before its widgets are ready: press
    # again until both units are claimed (a second press on a running line
    # does nothing).
    for attempt in 1 2 3 4 5; do
        note "START-LINE $(trace_lines)"
        xdotool windowfocus --sync "$main" key alt+s || true
        wait_for "$click_wait" eval '[ "$(trace_count " CLAIM $normal_vid:")" -ge 2 ]' && break
    done
    if wait_for "$update_wait" both_results; then
        note "RESULTS $(trace_lines)"
    else
        note "NO-RESULTS"
    fi
    note "STOP-LINE $(trace_lines)"
    xdotool windowfocus --sync "$main" key alt+t || true
    wait_for "$comeback_wait" both_back || not_back
    close_program
    stop_two_devices
    split_by_port
}

# One line as each scenario starts and ends, so the host can tell how long
# each took and, if the VM ran out of time, in which scenario.
timing() { echo "$*" >>/tmp/results/timing; }

# The loader drops off in the data phase, before the keep block (block 208) is
# written back, and comes back in loader mode on the same port once "ISP
# fail" has been closed: the second update must write the journal's bytes.
scenario_drop_and_back() {
    # Output report 154: the keep-block READ, ERASE, WRITE, then data block 150.
    start_device --scenario loader --drop-at 154
    wait_for "$device_wait" device_present "$loader_vid" || { note "NO-DEVICE"; return 1; }
    start_program
    wait_for "$update_wait" grep -q ' DETACH dropped' "$dir/device.log" || { note "NO-DROP"; return 1; }
    note "DROPPED $(trace_lines)"
    close_verdict_box
    # Long enough for the program to see the loader gone before it is back.
    sleep 3
    note "COMEBACK $(trace_lines)"
    kill -USR1 "$server_pid"
    close_verdict_box
    wait_for "$comeback_wait" version_read_times 1 || not_back
    close_program
    stop_device
}

# The loader answers the first WRITE only after the program's echo window
# has closed and the program has given up ("no echo within 5 s of WRITE").
# The echo then waits in the controller's endpoint; the second update must
# not take it for the keep block's reply, and must write the journal's bytes
# into the block the first one erased.
scenario_late_echo() {
    local cli=${E2E_PROGRAM%/*}/quelmar-d115-cli status=0
    # Its own journal, whatever earlier scenarios left in HOME.
    local state=/tmp/late-echo-state
    start_device --scenario loader --late-echo
    wait_for "$device_wait" device_present "$loader_vid" || { note "NO-DEVICE"; return 1; }
    XDG_STATE_HOME=$state timeout --kill-after=5 "$update_wait" "$cli" update --wait 30 \
        --trace "$dir/trace-1.log" >"$dir/program-1.log" 2>&1 || status=$?
    note "FIRST-EXIT $status"
    # The program has let go of the loader: nothing reads the echo now.
    kill -USR2 "$server_pid"
    wait_for 10 grep -q ' NOTE late echo queued' "$dir/device.log" || note "NO-LATE-ECHO"
    status=0
    XDG_STATE_HOME=$state timeout --kill-after=5 "$update_wait" "$cli" update --wait 30 \
        --trace "$dir/trace-2.log" >"$dir/program-2.log" 2>&1 || status=$?
    note "EXIT $status"
    stop_device
    # One trace for the checker; the second run's lines follow the first's.
    note "SECOND-RUN $(wc -l <"$dir/trace-1.log")"
    cat "$dir/trace-1.log" "$dir/trace-2.log" >"$dir/trace.log"
}

# A unit fails after ERASE on a line station and is carried to a rework
# bench: each station has its own state folder (journal and results file).
# The bench's journal knows nothing of it and its loader lists no serial
# number; the line's results file, by the serial number on the unit's label,
# gives its own keep block back.
scenario_keep_block_elsewhere() {
    local cli=${E2E_PROGRAM%/*}/quelmar-d115-cli status=0 port serial
    local line=/tmp/elsewhere-line bench=/tmp/elsewhere-bench
    rm -rf "$line" "$bench"
    mkdir -p "$line" "$bench"
    # In normal mode first, so the line knows its serial number; output
    # report 154 of the loader is data block 150, after ERASE.
    start_device --scenario normal --drop-at 154
    wait_for "$device_wait" device_present "$normal_vid" || { note "NO-DEVICE"; return 1; }
    # What the label says: the serial number the controller lists.
    port=$(usb_ports_of "$normal_vid" | head -n 1)
    serial=$(cat "/sys/bus/usb/devices/$port/serial" 2>/dev/null || true)
    echo "$serial" >"$dir/serial"
    XDG_STATE_HOME=$line timeout --kill-after=5 "$update_wait" "$cli" update --wait 30 \
        --results "$line/results.jsonl" --trace "$dir/trace-1.log" >"$dir/program-1.log" 2>&1 ||
        status=$?
    note "FIRST-EXIT $status"
    cp "$line/results.jsonl" "$dir/results-line.jsonl" 2>/dev/null || note "NO-RESULTS"
    # Carried to the bench: back on the bus, in its loader.
    kill -USR1 "$server_pid"
    wait_for "$device_wait" device_present "$loader_vid" || { note "NO-LOADER"; return 1; }
    port=$(usb_ports_of "$loader_vid" | head -n 1)
    status=0
    XDG_STATE_HOME=$bench timeout --kill-after=5 "$update_wait" "$cli" update --port "$port" \
        --keep-block-for "$serial" --records "$dir/results-line.jsonl" \
        --trace "$dir/trace-2.log" >"$dir/program-2.log" 2>&1 || status=$?
    note "EXIT $status"
    stop_device
    # One trace for the checker; the bench's lines follow the line's.
    note "SECOND-RUN $(wc -l <"$dir/trace-1.log")"
    cat "$dir/trace-1.log" "$dir/trace-2.log" >"$dir/trace.log"
}

# The journal's state directory of power-cut lives on a disk of its own,
# ext4 mounted with its defaults as a desktop mounts it; run.sh gives both
# boots of the VM the same disk image.
readonly state_disk=/dev/vda state_mount=/tmp/state

mount_state_disk() {
    modprobe virtio_blk && modprobe ext4 || return 1
    wait_for 30 test -b "$state_disk" || return 1
    mkdir -p "$state_mount"
    mount -t ext4 "$state_disk" "$state_mount"
}

# No port of vhci-hcd's USB 2 hub in use (state 4 is a free port): the next
# controller gets the first port, on either boot.
vhci_ports_free() {
    ! awk 'NR > 1 && $1 == "hs" && $3 != 4' /sys/devices/platform/vhci_hcd.0/status | grep -q .
}

cut_or_ended() { [ -e "$marker" ] || program_exited; }

# The first boot: the update runs until the controller has taken ERASE; the
# controller then writes the marker and goes dead, and run.sh kills the VM.
power_cut_before() {
    local dir=$dir/first cli=${E2E_PROGRAM%/*}/quelmar-d115-cli
    mkdir -p "$dir"
    : >"$dir/events"
    wait_for 30 vhci_ports_free || note "PORTS-BUSY"
    start_device --scenario loader --flash-file "$flash" --cut-at-erase "$marker"
    wait_for "$device_wait" device_present "$loader_vid" || { note "NO-DEVICE"; return 1; }
    usb_ports_of "$loader_vid" | head -n 1 >"$dir/port"
    XDG_STATE_HOME=$state_mount "$cli" update --wait 30 --trace "$dir/trace.log" \
        >"$dir/program.log" 2>&1 &
    program_pid=$!
    wait_for "$update_wait" cut_or_ended
    [ -e "$marker" ] || { note "NO-CUT"; return 1; }
    # Nothing here runs on once the host has seen the marker.
    sleep 120
    note "NOT-KILLED"
    return 1
}

# The second boot, on the same disk: the controller is back in loader mode
# with its flash as the cut left it, and the next update must find its bytes
# in the journal.
power_cut_after() {
    local cut=$dir dir=$dir/second cli=${E2E_PROGRAM%/*}/quelmar-d115-cli status=0
    mkdir -p "$dir"
    cp "$flash" "$cut/first/flash-after.bin"
    local entry
    entry=$state_mount/quelmar-d115/keep-block-$(cat "$cut/first/port")
    ls -la "$state_mount/quelmar-d115" >"$dir/state-dir.txt" 2>&1 || true
    if [ -f "$entry" ]; then
        note "JOURNAL-BYTES $(stat -c %s "$entry")"
        cp "$entry" "$dir/journal-at-restart"
    else
        note "JOURNAL-MISSING"
    fi
    wait_for 30 vhci_ports_free || note "PORTS-BUSY"
    start_device --scenario loader --flash-file "$flash"
    wait_for "$device_wait" device_present "$loader_vid" || { note "NO-DEVICE"; return 1; }
    usb_ports_of "$loader_vid" | head -n 1 >"$dir/port"
    XDG_STATE_HOME=$state_mount timeout --kill-after=5 "$update_wait" "$cli" update --wait 30 \
        --trace "$dir/trace.log" >"$dir/program.log" 2>&1 || status=$?
    note "EXIT $status"
    stop_device
    umount "$state_mount"
}

# The power fails right after ERASE. The controller's flash is in a file on
# the results share and the journal on the state disk; both outlive the VM.
scenario_power_cut() {
    local flash=$dir/flash.bin marker=$dir/cut
    mount_state_disk || { note "NO-STATE-DISK"; return 1; }
    if [ -e "$marker" ]; then
        power_cut_after
    else
        power_cut_before
    fi
}

# --- window-restarts: the window's update with other restart delays, on busy CPUs ---

# One run each: how long the controller takes to come back as the loader and
# in normal mode (ms), and how many busy loops share the guest's two CPUs.
readonly window_restart_runs=(
    "200 3000 2"
    "3000 200 2"
)

# start_hogs N: N busy loops beside the program, at its own priority.
hog_pids=()
start_hogs() {
    local i
    for ((i = 0; i < $1; i++)); do
        bash -c 'while :; do :; done' &
        hog_pids+=($!)
    done
}
stop_hogs() {
    [ "${#hog_pids[@]}" -eq 0 ] || kill -KILL "${hog_pids[@]}" 2>/dev/null || true
    [ "${#hog_pids[@]}" -eq 0 ] || wait "${hog_pids[@]}" 2>/dev/null || true
    hog_pids=()
}

# Each run is normal-update in its own folder (1/, 2/, ...), with the
# controller's delays and the busy loops of its line; each must end with the
# controller updated and back in normal mode.
scenario_window_restarts() {
    local base=$dir run=0 timing loader_ms normal_ms hogs status overall=0
    echo "${#window_restart_runs[@]}" >"$base/runs"
    for timing in "${window_restart_runs[@]}"; do
        read -r loader_ms normal_ms hogs <<<"$timing"
        run=$((run + 1))
        local dir=$base/$run
        mkdir -p "$dir"
        : >"$dir/events"
        note "LOADER-DELAY-MS $loader_ms"
        note "NORMAL-DELAY-MS $normal_ms"
        note "HOGS $hogs"
        stamp "window-restarts run $run: $timing"
        device_options=(--loader-delay "$loader_ms" --normal-delay "$normal_ms")
        start_hogs "$hogs"
        local started=$SECONDS
        status=0
        scenario_normal_update || status=$?
        stop_hogs
        device_options=()
        note "RUN-SECONDS $((SECONDS - started))"
        note "DONE $status"
        [ -z "${program_pid:-}" ] || kill -KILL "$program_pid" 2>/dev/null || true
        [ -z "${server_pid:-}" ] || { kill -TERM "$server_pid" 2>/dev/null; wait "$server_pid"; } || true
        program_pid= server_pid=
        [ "$status" -eq 0 ] || overall=1
        sleep 1
    done
    return "$overall"
}

# --- window-logout: SIGTERM to the window in the data phase of an update ---

loader_reports_sent() { [ "$(trace_count " OUT $loader_vid:")" -ge "$1" ]; }

# A logout sends SIGTERM while the loader takes its data. Nobody is at the
# window any more: the driver presses nothing. The update must end first,
# the controller be reset and come back in normal mode, and the program end.
scenario_window_logout() {
    start_window_update || return 1
    # The keep block's READ, ERASE and WRITE, then 37 of the 224 data reports.
    wait_for "$update_wait" loader_reports_sent 40 || { note "NO-DATA-PHASE"; return 1; }
    note "TERM $(trace_lines)"
    kill -TERM "$program_pid"
    if wait_for_exit "$update_wait"; then
        local status=0
        wait "$program_pid" || status=$?
        note "EXIT $status"
    else
        note "EXIT hung"
        kill -KILL "$program_pid" || true
        wait "$program_pid" || true
    fi
    note "ENDED $(trace_lines)"
    # Without its RESULT line the update never reached RESET: the controller
    # stays in its loader, and waiting for it would only cost time.
    if trace_has " RESULT " && wait_for "$comeback_wait" device_present "$normal_vid"; then
        note "BACK"
    else
        note "NOT-BACK"
    fi
    stop_device
}

for i in $(seq 100); do [ -e /tmp/.X11-unix/X1 ] && break; sleep 0.1; done
overall=0
for scenario in $E2E_SCENARIOS; do
    dir=/tmp/results/$scenario
    mkdir -p "$dir"
    : >"$dir/events"
    stamp "scenario $scenario"
    timing "START $scenario $(uptime_s)"
    # When the kernel and udevd told of each USB change, for diagnosis.
    udevadm monitor --kernel --udev --subsystem-match=usb >"$dir/udev.log" 2>&1 &
    monitor_pid=$!
    watch_pid=
    if [ "${E2E_DIAGNOSE:-0}" = 1 ]; then
        "$E2E_HID_WATCH" >"$dir/hid-watch.log" 2>&1 &
        watch_pid=$!
    fi
    status=0
    "scenario_${scenario//-/_}" || status=$?
    note "DONE $status"
    # Whatever went wrong, leave nothing running for the next scenario; the
    # controller still writes its flash dump on the way out.
    [ -z "${program_pid:-}" ] || kill -KILL "$program_pid" 2>/dev/null || true
    [ -z "${server_pid:-}" ] || kill -TERM "$server_pid" 2>/dev/null || true
    kill -TERM "$monitor_pid" $watch_pid 2>/dev/null || true
    wait 2>/dev/null || true
    program_pid= server_pid=
    timing "END $scenario $(uptime_s) $status"
    [ "$status" -eq 0 ] || overall=1
    # The kernel needs a moment to free the port after an unplug.
    sleep 1
done
stamp "scenarios done"
exit "$overall"
