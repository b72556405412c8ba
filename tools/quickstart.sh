#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds into build/ and then either starts the
# tool or runs the whole test suite. It prints one line per step; what the
# package manager and the build print goes to logs under build/, and the end
# of a log is shown only when its step fails.
#   tools/quickstart.sh run [ARGS...]   build quelmar-d115 alone and start it
#   tools/quickstart.sh test            build and run every test, each once:
#                                       what ships on the ordinary build, the
#                                       rest under sanitizers (ci_checks.sh)
# Runs as root, or as a user who may use sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
shift || true
case "$mode" in
run | test) ;;
*)
    echo "usage: $0 run [ARGS...] | test" >&2
    exit 2
    ;;
esac

mkdir -p build
apt_log=build/quickstart-apt.log
configure_log=build/quickstart-configure.log
build_log=build/quickstart-build.log
checks_log=build/quickstart-ci-checks.log

say() { echo "quickstart: $*"; }

# Runs a command with its output appended to a log; on failure shows the
# log's end and stops.
logged() {
    local log=$1
    shift
    local status=0
    "$@" >>"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        say "FAILED (exit code $status): $*"
        say "the end of $log:"
        tail -n 40 "$log" | sed 's/^/    /'
        exit 1
    fi
}

# ---- Debian packages ----
packages=(cmake g++ make pkg-config qt6-base-dev qt6-httpserver-dev qt6-websockets-dev qt6-tools-dev qt6-l10n-tools
          libhidapi-dev libusb-1.0-0-dev libudev-dev help2man xvfb xauth fonts-liberation
          qt6-translations-l10n)
if [ "$mode" = test ]; then
    # tools/ci_checks.sh's, installed here to save the package manager a
    # second round.
    packages+=(clang-format clang libclang-rt-dev)
    # The package checks of the test suite.
    packages+=(dpkg-dev fakeroot file lintian appstream desktop-file-utils man-db python3 devscripts)
    # The translations' fonts: Chinese and Vietnamese's diacritics.
    packages+=(fonts-wqy-microhei fonts-dejavu-core)
    # The window program under a headless Wayland compositor.
    packages+=(weston qt6-wayland)
    # Both windows read through the AT-SPI bus, as a screen reader meets them.
    packages+=(at-spi2-core python3-pyatspi dbus xdotool)
    # The sleep lock against a logind mock on a private bus.
    packages+=(dbus-daemon python3-dbusmock)
    # The station's results files collected by a log shipper, a day later too.
    packages+=(rsyslog libfaketime)
    # The Windows build (tools/windows_build.sh): the cross compiler, Wine, the
    # installer's compiler, and what builds Qt from Debian's source.
    packages+=(g++-mingw-w64-x86-64-posix wine wine64 nsis zip unzip ninja-build qt6-base-dev-tools)
    for list in tests/e2e/packages.txt tests/metrics/packages.txt; do
        if [ -f "$list" ]; then
            mapfile -t -O "${#packages[@]}" packages < <(grep -v '^#' "$list" | grep .)
        fi
    done
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -eq 0 ]; then
    say "the ${#packages[@]} Debian packages needed are installed"
else
    if [ "$(id -u)" -eq 0 ]; then
        as_root=(env DEBIAN_FRONTEND=noninteractive)
    elif command -v sudo >/dev/null 2>&1; then
        # sudo resets the environment: the variable goes through env.
        as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
    else
        say "${#missing[@]} Debian packages are missing and this is neither root nor a sudo user:"
        say "    apt-get install ${missing[*]}"
        exit 1
    fi
    : >"$apt_log"
    say "installing ${#missing[@]} missing Debian packages: ${missing[*]} (log: $apt_log)"
    started=$SECONDS
    # Waits for another apt run to end instead of failing on its lock.
    logged "$apt_log" "${as_root[@]}" apt-get -q -o DPkg::Lock::Timeout=600 update
    logged "$apt_log" "${as_root[@]}" apt-get install -y -q -o DPkg::Lock::Timeout=600 \
        --no-install-recommends "${missing[@]}"
    installed=$(sed -n 's/.* \([0-9][0-9]*\) newly installed.*/\1/p' "$apt_log" | tail -n 1)
    say "installed in $((SECONDS - started)) s: ${installed:-?} new packages with their dependencies"
fi

# ---- configure and build ----
: >"$configure_log"
say "configuring build/ (log: $configure_log)"
# A compiler cache where the machine has one (it pays only where the cache is
# kept from run to run; nothing depends on it), hashing paths from the source
# folder on, so that a clone elsewhere finds the same objects.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
logged "$configure_log" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"

: >"$build_log"
started=$SECONDS
if [ "$mode" = run ]; then
    say "building quelmar-d115 (log: $build_log)"
    logged "$build_log" cmake --build build -j"$(nproc)" --target quelmar-d115
else
    # The test programs are built and run once, under the sanitizers of
    # tools/ci_checks.sh; this build makes what ships and what checks it.
    say "building the programs, VM tools, benchmarks and manual pages (log: $build_log)"
    logged "$build_log" cmake --build build -j"$(nproc)" --target quelmar_ordinary_programs
fi
warnings=$(grep -c 'warning:' "$build_log" || true)
say "built in $((SECONDS - started)) s, $warnings compiler warnings"

case "$mode" in
run)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        say "no display found: starting under xvfb-run (see docs/window.md for headless use)"
        exec xvfb-run -a build/quelmar-d115 "$@"
    fi
    say "starting build/quelmar-d115"
    exec build/quelmar-d115 "$@"
    ;;
test)
    # What ships: the VM, the package checks, the benchmark's smoke run, the
    # results files collected by rsyslog.
    say "running the tests of the programs as they ship (ctest -L ordinary-build, two at a time)"
    # One line per test: the "Start" lines only repeat the names.
    (cd build && QT_QPA_PLATFORM=offscreen ctest -L ordinary-build --output-on-failure -j2) |
        grep -v '^ *Start '
    if [ -f tools/ci_checks.sh ]; then
        : >"$checks_log"
        say "running tools/ci_checks.sh (log: $checks_log)"
        logged "$checks_log" bash tools/ci_checks.sh
        say "tools/ci_checks.sh passed"
    fi
    ;;
esac
