#!/usr/bin/env bash
# The Windows build, cross-compiled on Debian 12 and tested under Wine.
#   tools/windows_build.sh toolchain  Qt and hidapi for 64-bit Windows, built
#                                     once from Debian's source packages into
#                                     build/windows/toolchain
#   tools/windows_build.sh programs   the toolchain, then the three programs
#                                     in build/windows/programs
#   tools/windows_build.sh package    the programs, then the installer and the
#                                     portable zip in build/windows/programs/dist
#   tools/windows_build.sh test       the package and the test programs, then
#                                     every test under Wine (default)
# A second run reuses what the first built: the toolchain is built again only
# when its settings here change. One line per step; the logs are under
# build/windows/, and the end of a log is shown when its step fails. The test
# of the window compares its trace with the Linux build's build/quelmar-d115,
# which tools/quickstart.sh builds.
# Runs as root, or as a user who may use sudo, where packages are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

mode=${1:-test}
case "$mode" in
toolchain | programs | package | test) ;;
*)
    echo "usage: $0 toolchain | programs | package | test" >&2
    exit 2
    ;;
esac

top=$source_dir/build/windows
src=$top/src
toolchain=$top/toolchain
programs=$top/programs
toolchain_file=$source_dir/cmake/windows_toolchain.cmake
jobs=${QUELMAR_WINDOWS_JOBS:-$(nproc)}
mkdir -p "$top" "$src"

say() { echo "windows: $*"; }

# logged LOG COMMAND...: runs a command with its output appended to LOG; on
# failure shows the log's end and stops.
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

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

# ---- Debian packages ----
packages=(cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools
          wine wine64 xvfb xauth nsis zip unzip)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    say "installing ${missing[*]} (log: $top/apt.log)"
    logged "$top/apt.log" "${as_root[@]}" apt-get -q -o DPkg::Lock::Timeout=600 update
    logged "$top/apt.log" "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
fi

# ---- the toolchain ----
# Qt as the programs need it and no more: Core, Gui, Widgets, Network (the
# sockets of the metrics), Test, the Windows platform plugin with its style,
# and the minimal platform for headless tests. The Windows platform plugin
# draws through desktop OpenGL; Debian's source leaves out the tablet header,
# so tablet events are off. Fonts come from GDI, as the Windows platform's
# default: no FreeType, no DirectWrite database (which needs Direct2D); Latin
# text needs no HarfBuzz shaping. Widgets the programs never show (graphics
# view, MDI, calendar, colour and font dialogs, wizards), PDF and ODF writing
# are left out: the toolchain is CI's longest step.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_tabletevent=OFF -DINPUT_opengl=desktop -DFEATURE_opengl_dynamic=OFF
    -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_dbus=OFF -DFEATURE_ssl=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_freetype=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_tuiotouch=OFF
    -DFEATURE_harfbuzz=OFF -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_calendarwidget=OFF -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF
    -DFEATURE_wizard=OFF -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF
)
httpserver_options=(-DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF)
hidapi_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DHIDAPI_BUILD_HIDTEST=OFF)
# What the toolchain was built with: a change here builds it again.
fingerprint="qt ${qt_options[*]} | httpserver ${httpserver_options[*]} | hidapi ${hidapi_options[*]} | $(x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -1)"

# A deb-src entry for each Debian archive the machine installs from, where
# there is none: the sources come from the same archive as the packages.
ensure_source_entries() {
    if apt-get source --print-uris -qq qt6-base >/dev/null 2>&1; then
        return 0
    fi
    local list=/etc/apt/sources.list.d/quelmar-deb-src.sources
    say "adding deb-src entries for the machine's Debian archives ($list)"
    {
        for file in /etc/apt/sources.list.d/*.sources; do
            [ -f "$file" ] && grep -q 'debian' "$file" && grep -q '^Types: *deb$' "$file" &&
                sed -e 's/^Types: *deb$/Types: deb-src/' "$file" && echo
        done
    } | "${as_root[@]}" tee "$list.new" >/dev/null
    if [ -f /etc/apt/sources.list ] && grep -q '^deb .*debian' /etc/apt/sources.list; then
        grep '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            "${as_root[@]}" tee /etc/apt/sources.list.d/quelmar-deb-src.list >/dev/null
    fi
    if [ -s "$list.new" ]; then
        "${as_root[@]}" mv "$list.new" "$list"
    else
        "${as_root[@]}" rm -f "$list.new"
    fi
    logged "$top/apt.log" "${as_root[@]}" apt-get -q -o DPkg::Lock::Timeout=600 update
}

# fetch_source PACKAGE DIR: Debian's source package, unpacked with its patches.
fetch_source() {
    if [ -d "$src/$2" ]; then
        return 0
    fi
    (cd "$src" && logged "$top/fetch.log" apt-get source -q --download-only "$1" &&
        logged "$top/fetch.log" dpkg-source -x --no-check "$1"_*.dsc "$2")
}

build_toolchain() {
    if [ -f "$toolchain/.built" ] && [ "$(cat "$toolchain/.built")" = "$fingerprint" ]; then
        say "the toolchain in $toolchain is built"
        return 0
    fi
    : >"$top/fetch.log"
    ensure_source_entries
    say "fetching Debian's qt6-base, qt6-httpserver and hidapi sources (log: $top/fetch.log)"
    fetch_source qt6-base qt6-base
    fetch_source qt6-httpserver qt6-httpserver
    fetch_source hidapi hidapi
    rm -rf "$toolchain" "$top/qt-build" "$top/httpserver-build" "$top/hidapi-build"

    local started=$SECONDS
    : >"$top/hidapi.log"
    say "building hidapi's Windows backend (log: $top/hidapi.log)"
    logged "$top/hidapi.log" cmake -G Ninja -S "$src/hidapi" -B "$top/hidapi-build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DQUELMAR_WINDOWS_TOOLCHAIN="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$toolchain/hidapi" "${hidapi_options[@]}"
    logged "$top/hidapi.log" cmake --build "$top/hidapi-build" --target install

    : >"$top/qt.log"
    say "building Qt $(dpkg-query -W -f='${Version}' qt6-base-dev) for Windows, $jobs jobs (log: $top/qt.log)"
    logged "$top/qt.log" cmake -G Ninja -S "$src/qt6-base" -B "$top/qt-build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DQUELMAR_WINDOWS_TOOLCHAIN="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$toolchain/qt" "${qt_options[@]}"
    logged "$top/qt.log" cmake --build "$top/qt-build" -j"$jobs"
    logged "$top/qt.log" cmake --install "$top/qt-build"

    # Qt HTTP Server, for the metrics of the station and the command line:
    # eight sources, built into the same prefix.
    : >"$top/httpserver.log"
    say "building Qt HTTP Server for Windows (log: $top/httpserver.log)"
    logged "$top/httpserver.log" cmake -G Ninja -S "$src/qt6-httpserver" -B "$top/httpserver-build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DQUELMAR_WINDOWS_TOOLCHAIN="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$toolchain/qt" "${httpserver_options[@]}"
    logged "$top/httpserver.log" cmake --build "$top/httpserver-build" -j"$jobs"
    logged "$top/httpserver.log" cmake --install "$top/httpserver-build"
    echo "$fingerprint" >"$toolchain/.built"
    say "the toolchain built in $((SECONDS - started)) s: $toolchain"
}

build_toolchain
[ "$mode" = toolchain ] && exit 0

# ---- the programs ----
# A compiler cache where the machine has one, as in tools/quickstart.sh.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR=$source_dir CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
: >"$top/programs.log"
say "building the Windows programs and their tests in $programs (log: $top/programs.log)"
started=$SECONDS
logged "$top/programs.log" cmake -G Ninja -S . -B "$programs" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DQUELMAR_WINDOWS_TOOLCHAIN="$toolchain" \
    -DQUELMAR_WINEPREFIX="$top/wineprefix" -DQUELMAR_WINDOWS_DIST="$top/dist" "${launcher[@]}"
targets=(quelmar_windows_programs)
[ "$mode" = programs ] || [ "$mode" = package ] || targets+=(quelmar_check_programs)
logged "$top/programs.log" cmake --build "$programs" -j"$jobs" --target "${targets[@]}"
say "built in $((SECONDS - started)) s, $(grep -c 'warning:' "$top/programs.log" || true) compiler warnings"
[ "$mode" = programs ] && exit 0

# ---- Wine ----
# One prefix for every test, made once; one wineserver kept running for the
# whole test run instead of one started and stopped per program.
export WINEPREFIX=$top/wineprefix WINEDEBUG=-all WINEARCH=win64
wine_up() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        say "making the Wine prefix $WINEPREFIX"
        started=$SECONDS
        logged "$top/wine.log" wineboot -i
        logged "$top/wine.log" wineserver -w
        say "made in $((SECONDS - started)) s"
    fi
    # An X display for the whole run: Wine's desktop process, started with
    # the first program, keeps the display it found then, and the window
    # checks' windows need one.
    rm -f "$top/xvfb.display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$top/xvfb.display" \
        >"$top/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local deadline=$((SECONDS + 30))
    until [ -s "$top/xvfb.display" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { say "FAILED: Xvfb did not start"; exit 1; }
        sleep 0.1
    done
    export DISPLAY=:$(cat "$top/xvfb.display")
    # Its output would hold the pipe of whoever started it open. One left
    # running by an earlier run is used as it is.
    wineserver -p >/dev/null 2>&1 </dev/null || true
    trap 'wineserver -k 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
    # Wine's services start with the first program and live as long as the
    # server: started here, they hold no test's output open, which would
    # keep CTest waiting for that test to end.
    wine cmd /c exit >/dev/null 2>&1 </dev/null || true
    QUELMAR_TEST_SET_QT_QPA_PLATFORM=minimal "$programs/wine-run" \
        "$programs/tests/core/tst_loader_reports.exe" >/dev/null 2>&1 </dev/null || true
}

# The Linux window program, whose trace the Windows window's must match.
linux_window() {
    if [ ! -x build/quelmar-d115 ]; then
        say "building the Linux build's quelmar-d115 in build/ (log: $top/linux.log)"
        : >"$top/linux.log"
        logged "$top/linux.log" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
        logged "$top/linux.log" cmake --build build -j"$jobs" --target quelmar-d115
    fi
}

run_tests() {
    say "running the Windows build's tests under Wine (log: $top/test.log)"
    started=$SECONDS
    # The tests mostly wait on the simulated controller's time, as on Linux
    # (tools/ci_checks.sh): twice as many as processors.
    if (cd "$programs" && ctest --output-on-failure -j$((jobs * 2))) >"$top/test.log" 2>&1; then
        say "$(grep -E 'tests passed|tests failed' "$top/test.log") in $((SECONDS - started)) s"
    else
        grep -E '^ *[0-9]+/[0-9]+ Test|tests failed' "$top/test.log" | grep -v 'Passed' || true
        say "FAILED: the Windows tests (log: $top/test.log)"
        exit 1
    fi
}

package() {
    : >"$top/package.log"
    say "making the installer and the zip in $top/dist (log: $top/package.log)"
    logged "$top/package.log" cmake --build "$programs" --target quelmar_windows_package
    ls "$top/dist"
}

package
[ "$mode" = package ] && exit 0
linux_window
wine_up
run_tests
