#!/usr/bin/env bash
# Runs the end-to-end scenarios: builds what is missing, boots a small VM on
# this machine's Debian kernel with the host's root shared read-only, and
# checks what the program and the emulated controller recorded.
#   tests/e2e/run.sh [BUILD_DIR [SCENARIO...]]
# Exit status: 0 all passed, 1 a failure, 77 this machine cannot run the VM.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=$(realpath "${1:-$source_dir/build}")
shift || true
scenarios=("$@")
[ "${#scenarios[@]}" -gt 0 ] || scenarios=(normal-update loader-at-start unplug-mid-write drop-and-back cli-update cli-gang station-gang late-echo leftover-reply two-programs window-restarts window-logout keep-block-elsewhere power-cut)

readonly skip_status=77
# modprobe lives in sbin, which a user's PATH may lack.
export PATH=$PATH:/usr/sbin:/sbin
# No KVM here and two shared cores: an undisturbed run of the VM took about
# 95 s before power-cut and its second boot, which add about a third; with
# builds sharing the cores the whole run, both boots and station-gang, has
# taken 458 s, to which window-restarts and window-logout add about 75 s
# (more on a loaded host). It must end within this, over twice that;
# tests/e2e/CMakeLists.txt gives ctest's limit room above it. E2E_TIME_LIMIT
# (seconds) overrides it.
readonly vm_time_limit=${E2E_TIME_LIMIT:-1200}

skip() {
    echo "SKIPPED: $*" >&2
    exit "$skip_status"
}

qemu=${E2E_QEMU:-qemu-system-x86_64}
command -v "$qemu" >/dev/null || skip "$qemu is not installed (Debian: qemu-system-x86)"
kernel_version=
for image in $(ls -1 /boot/vmlinuz-* 2>/dev/null | sort -V -r); do
    version=${image#/boot/vmlinuz-}
    if [ -r "$image" ] && [ -e "/lib/modules/$version/kernel/drivers/usb/usbip/vhci-hcd.ko" ]; then
        kernel_version=$version
        break
    fi
done
[ -n "$kernel_version" ] || skip "no readable kernel in /boot with vhci-hcd modules (Debian: linux-image-amd64)"
for tool in busybox cpio Xvfb xdotool /lib/systemd/systemd-udevd; do
    command -v "$tool" >/dev/null || skip "$tool is missing (see tests/e2e/packages.txt)"
done
# power-cut ends the VM hard and boots it again on the same disk, so it runs
# last; the others run in that first boot before it.
power_cut=false
first_boot=()
for scenario in "${scenarios[@]}"; do
    if [ "$scenario" = power-cut ]; then power_cut=true; else first_boot+=("$scenario"); fi
done
if $power_cut; then
    first_boot+=(power-cut)
    command -v mkfs.ext4 >/dev/null || skip "mkfs.ext4 is missing (Debian: e2fsprogs)"
fi
# The guest mounts fresh file systems there; of them it brings back only /tmp.
for dir in "$build_dir" "$source_dir"; do
    case "$dir/" in
    /run/* | /proc/* | /sys/* | /dev/*) skip "$dir is hidden inside the VM; use a directory outside /run" ;;
    esac
done

echo "Building the program and the test tools in $build_dir"
cmake --build "$build_dir" --target quelmar-d115 quelmar-d115-cli quelmar-d115-station \
    quelmar-usbip-device e2e-trace-check e2e-close-window e2e-hid-watch -j2 >"$build_dir/e2e-build.log" 2>&1 ||
    { tail -40 "$build_dir/e2e-build.log"; exit 1; }

work=$build_dir/tests/e2e
mkdir -p "$work"
initramfs=$work/initramfs-$kernel_version.cpio.gz
if [ ! -s "$initramfs" ] || [ "$initramfs" -ot "$here/make_initramfs.sh" ] ||
    [ "$initramfs" -ot "$here/initramfs_init.sh" ]; then
    "$here/make_initramfs.sh" "$kernel_version" "$initramfs"
fi

results=$work/results
rm -rf "$results"
mkdir -p "$results"
write_config() { # SCENARIO...: what the guest reads at its start
    cat >"$results/config.sh" <<CONFIG
E2E_SOURCE_DIR='$here'
E2E_BUILD_DIR='$build_dir'
E2E_PROGRAM='$build_dir/quelmar-d115'
E2E_SERVER='$work/quelmar-usbip-device'
E2E_CLOSE_WINDOW='$work/e2e-close-window'
E2E_SCENARIOS='$*'
E2E_HID_WATCH='$work/e2e-hid-watch'
E2E_DIAGNOSE='${E2E_DIAGNOSE:-0}'
CONFIG
}

# power-cut's journal lives on a disk made here, ext4 as mkfs makes it by
# default. qemu's default cache (write-back) puts what the guest wrote out
# into this machine's page cache, which outlives the killed emulator; what
# the guest kept in its own page cache is lost with it, as in a power cut.
disk_options=()
cut_marker=
if $power_cut; then
    state_disk=$work/state-disk.img
    rm -f "$state_disk"
    truncate -s 64M "$state_disk"
    mkfs.ext4 -q "$state_disk"
    disk_options=(-drive "file=$state_disk,format=raw,if=virtio")
    cut_marker=$results/power-cut/cut
fi

started=$SECONDS
# boot_vm SCENARIO...: runs the VM for them within what is left of the time
# limit. Once cut_marker shows, the emulator is killed on the spot: no
# shutdown, no sync. Sets vm_status and cut.
boot_vm() {
    write_config "$@"
    rm -f "$results/status" "$work/qemu.pid"
    local left=$((vm_time_limit - (SECONDS - started)))
    [ "$left" -gt 0 ] || left=1
    timeout --kill-after=10 "$left" "$qemu" \
        -accel tcg -smp 2 -m 1024 -nic none -display none -no-reboot \
        -kernel "/boot/vmlinuz-$kernel_version" -initrd "$initramfs" \
        -append "console=ttyS0 quiet panic=-1 qinit=$here/guest_init.sh" \
        -virtfs local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap \
        -virtfs "local,path=$results,mount_tag=results,security_model=none,multidevs=remap" \
        "${disk_options[@]}" -pidfile "$work/qemu.pid" -serial "file:$results/console.log" &
    local vm=$!
    cut=false
    while [ -n "$cut_marker" ] && kill -0 "$vm" 2>/dev/null; do
        if [ -e "$cut_marker" ] && [ -s "$work/qemu.pid" ]; then
            kill -KILL "$(cat "$work/qemu.pid")" 2>/dev/null || true
            cut=true
            break
        fi
        sleep 0.1
    done
    vm_status=0
    # Without bash's word on the job the cut killed.
    { wait "$vm" || vm_status=$?; } 2>/dev/null
}

echo "Booting the test VM (kernel $kernel_version, no KVM); results in $results"
boot_vm "${first_boot[@]}"
if $cut; then
    cut_seconds=$((SECONDS - started))
    echo "VM killed after $cut_seconds s, right after power-cut's ERASE; booting it again on the same disk"
    mv "$results/guest.log" "$results/guest-before-cut.log"
    mv "$results/console.log" "$results/console-before-cut.log"
    cut_marker=
    boot_vm power-cut
fi
vm_seconds=$((SECONDS - started))
echo "VM finished after $vm_seconds s"

# The guest writes "START <scenario> <uptime>" and "END <scenario> <uptime>
# <status>" to results/timing; uptime counts from the guest's boot, which
# follows the VM's start within a second. power-cut starts in both boots: the
# last of its lines count.
timing_field() { # SCENARIO START|END: that line's uptime, or nothing
    awk -v s="$1" -v w="$2" '$1 == w && $2 == s { v = $3 } END { print v }' "$results/timing" 2>/dev/null
}
scenario_seconds() { # SCENARIO: whole seconds from its start to its end
    awk -v a="$(timing_field "$1" START)" -v b="$(timing_field "$1" END)" \
        'BEGIN { if (a == "" || b == "") print "?"; else printf "%.0f", b - a }'
}
# The scenario that started and did not end, if any.
unfinished_scenario() {
    local scenario
    for scenario in "${scenarios[@]}"; do
        if [ -n "$(timing_field "$scenario" START)" ] && [ -z "$(timing_field "$scenario" END)" ]; then
            echo "$scenario"
            return
        fi
    done
}

failed=0
timed_out=false
[ "$vm_status" -ne 124 ] && [ "$vm_status" -ne 137 ] || timed_out=true
if [ "$vm_status" -ne 0 ] || [ ! -f "$results/status" ]; then
    if $timed_out; then
        stuck=$(unfinished_scenario)
        if [ -n "$stuck" ]; then
            since=$(timing_field "$stuck" START)
            echo "FAILED: time limit of $vm_time_limit s reached in scenario $stuck," \
                "about $(awk -v t="$since" -v l="$vm_seconds" 'BEGIN { printf "%.0f", l - t }') s after it started"
        elif [ -s "$results/timing" ]; then
            echo "FAILED: time limit of $vm_time_limit s reached after the last scenario ended (power-off)"
        else
            echo "FAILED: time limit of $vm_time_limit s reached before the first scenario (VM start-up)"
        fi
    else
        echo "FAILED: the VM did not finish its scenarios and power off (status $vm_status)"
    fi
    tail -20 "$results/guest.log" 2>/dev/null || tail -20 "$results/console.log"
    failed=1
fi

# Scenarios that ran to their end are checked even when a later one did not.
for scenario in "${scenarios[@]}"; do
    if ! grep -q '^DONE' "$results/$scenario/events" 2>/dev/null; then
        if $timed_out && [ "$scenario" = "$(unfinished_scenario)" ]; then
            echo "FAIL $scenario (stopped by the time limit before its end)"
        elif [ -z "$(timing_field "$scenario" START)" ]; then
            echo "FAIL $scenario (not started)"
        else
            echo "FAIL $scenario (did not run to its end)"
        fi
        failed=1
        continue
    fi
    took="$(scenario_seconds "$scenario") s"
    # Its first part ran from its first start to the cut, which ended that boot.
    if [ "$scenario" = power-cut ] && [ -n "${cut_seconds:-}" ]; then
        before=$(awk '$1 == "START" && $2 == "power-cut" { print $3; exit }' "$results/timing")
        took="$(awk -v c="$cut_seconds" -v s="$before" 'BEGIN { printf "%.0f", c - s }') s to the cut, $took after the restart"
    fi
    # How long the program took to end once its window was asked to close.
    close_ms=$(awk '$1 == "CLOSE-MS" { print $2 }' "$results/$scenario/events")
    [ -z "$close_ms" ] || took="$took; closed in $close_ms ms"
    if "$work/e2e-trace-check" "$scenario" "$results/$scenario"; then
        echo "PASS $scenario ($took)"
    else
        echo "FAIL $scenario ($took; details in $results/$scenario)"
        failed=1
    fi
done
exit "$failed"
