#!/usr/bin/env bash
# Builds the test VM's initramfs: static busybox, the 9p/virtio modules of the
# given kernel and initramfs_init.sh as /init.
#   make_initramfs.sh KERNEL_VERSION OUTPUT.cpio.gz
set -euo pipefail

kernel_version=$1
output=$2
here=$(cd "$(dirname "$0")" && pwd)

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
mkdir -p "$staging/bin" "$staging/modules"
cp /bin/busybox "$staging/bin/busybox"
cp "$here/initramfs_init.sh" "$staging/init"
chmod 755 "$staging/init"

# modprobe resolves dependencies; a module that two of ours share goes in once.
for module in 9pnet_virtio 9p virtio_pci; do
    modprobe -S "$kernel_version" --show-depends "$module" | awk '$1 == "insmod" { print $2 }'
done | awk '!seen[$0]++' | while read -r path; do
    name=$(basename "$path")
    case "$name" in
    *.ko) cp "$path" "$staging/modules/$name" ;;
    *.ko.xz) xz -dc "$path" >"$staging/modules/${name%.xz}"; name=${name%.xz} ;;
    *.ko.zst) zstd -qdc "$path" >"$staging/modules/${name%.zst}"; name=${name%.zst} ;;
    *) echo "unexpected module file $path" >&2; exit 1 ;;
    esac
    echo "$name" >>"$staging/modules/order"
done

(cd "$staging" && find . -print0 | cpio --null -o -H newc --quiet) | gzip -1 >"$output.tmp"
mv "$output.tmp" "$output"
