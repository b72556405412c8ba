#!/bin/bash
# PID 1 of the test VM, run from the host's own root (read-only over 9p).
# Prepares a writable, udev-driven system with the USB/IP host controller and
# an X server, runs the scenarios and powers off. Results go to the writable
# share "results", which also brings in config.sh from the host.
set -euo pipefail

power_off() {
    sync
    umount /tmp/results 2>/dev/null || true
    /bin/busybox poweroff -f
}
trap power_off EXIT

mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /run
# Keep the host's /tmp reachable: a checkout or build there is used below.
mkdir -p /run/host/tmp
mount --bind /tmp /run/host/tmp
mount -t tmpfs tmpfs /tmp
mkdir -p /tmp/results
mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144 results /tmp/results
exec >/tmp/results/guest.log 2>&1
set -a
# shellcheck source=/dev/null
source /tmp/results/config.sh
set +a
for path in "$E2E_SOURCE_DIR" "$E2E_BUILD_DIR"; do
    case "$path" in
    /tmp/*)
        mkdir -p "$path"
        mount --bind "/run/host$path" "$path"
        ;;
    esac
done
stamp() { echo "[$(cut -d' ' -f1 /proc/uptime)] $*"; }

stamp "guest setup"
/bin/busybox ip link set lo up
export HOME=/tmp/home XDG_RUNTIME_DIR=/run/user/0 PATH=/usr/sbin:/usr/bin:/sbin:/bin
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# libusb and libudev hear of devices only through udevd: it must run before
# the first USB device appears.
/lib/systemd/systemd-udevd --daemon
modprobe vhci-hcd
modprobe usbhid
modprobe hid-generic
udevadm settle --timeout=30

stamp "USB host ready"
Xvfb :1 -screen 0 1024x768x24 -nolisten tcp -noreset &
export DISPLAY=:1

status=0
bash "$E2E_SOURCE_DIR/guest_scenarios.sh" || status=$?
echo "$status" >/tmp/results/status
