#!/bin/busybox sh
# First stage inside the test VM: bring up virtio-9p, mount the host's root
# read-only and hand over to the guest script named by qinit= on the kernel
# command line (the kernel passes unknown key=value words as environment).
set -eu
/bin/busybox --install -s /bin
mkdir -p /proc /sys /dev /newroot
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev

# Dependency order, written by make_initramfs.sh.
while read -r module; do
    insmod "/modules/$module"
done </modules/order

mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144,cache=loose,ro hostroot /newroot
umount /proc /sys /dev
exec switch_root /newroot /bin/bash "${qinit:?qinit= missing on the kernel command line}"
