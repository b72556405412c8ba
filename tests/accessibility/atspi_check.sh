#!/usr/bin/env bash
# Runs atspi_check.py (station | window) PROGRAM [--orca] on a private
# session bus.
# Exits 77 (skipped) only when a tool it needs is not installed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
missing=()
[ -n "$launcher" ] || missing+=(at-spi2-core)
for tool in Xvfb dbus-run-session dbus-send xdotool; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
case " $* " in *" --orca "*) command -v orca >/dev/null || missing+=(orca) ;; esac
# The distribution's Python, where python3-pyatspi installs itself.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if [ "${#missing[@]}" -gt 0 ]; then
    echo "SKIP: not installed: ${missing[*]}"
    exit 77
fi
export AT_SPI_BUS_LAUNCHER=$launcher
# No bytecode left in the source tree.
export PYTHONDONTWRITEBYTECODE=1
# No desktop session's settings or runtime directory leak in.
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
dbus-run-session -- /usr/bin/python3 "$here/atspi_check.py" "$@"
