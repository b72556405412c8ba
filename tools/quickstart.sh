#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds into build/ and then either starts the
# tool or runs the whole test suite.
#   tools/quickstart.sh run [ARGS...]   build and start quelmar-d115
#   tools/quickstart.sh test            build and run every test through ctest
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
shift || true

packages=(cmake g++ make pkg-config qt6-base-dev libhidapi-dev libusb-1.0-0-dev libudev-dev
          xvfb xauth fonts-liberation)
if [ -f tests/e2e/packages.txt ] && [ "$mode" = test ]; then
    mapfile -t -O "${#packages[@]}" packages < <(grep -v '^#' tests/e2e/packages.txt | grep .)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

case "$mode" in
run)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "No display found: starting under xvfb-run (see README for headless use)."
        exec xvfb-run -a build/quelmar-d115 "$@"
    fi
    exec build/quelmar-d115 "$@"
    ;;
test)
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
    ;;
*)
    echo "usage: $0 run [ARGS...] | test" >&2
    exit 2
    ;;
esac
