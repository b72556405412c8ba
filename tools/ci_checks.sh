#!/usr/bin/env bash
# Checks that keep the code base as clean as it is, run after the test suite:
#   format      every tracked C++ file against .clang-format
#   includes    no #include with a ".." step, in production code and tests
#   werror+asan a build with warnings as errors and with AddressSanitizer and
#               UndefinedBehaviorSanitizer, which then runs every test not
#               labelled ordinary-build: a leak or undefined behaviour fails
#   tsan        a ThreadSanitizer build of the HID-layer, simulator and
#               command-line tests, where the reader thread meets the event
#               loop and the gang's workers meet the main thread
#   fuzz        a clang build of the fuzz targets (libFuzzer, with address and
#               undefined-behaviour sanitizers), each run for a fixed time
#   windows     the Windows build (tools/windows_build.sh test): the toolchain
#               once, the programs, the installer and the zip, and every test
#               of the Windows build under Wine
# One line per check; on failure the relevant tail follows. Exit status 1 if
# any check failed. Builds go to build/ci/asan, build/ci/tsan and
# build/ci/fuzz, logs to build/ci/*.log.
#   tools/ci_checks.sh [--build-only] [CHECK...]
#       CHECK: format includes asan tsan fuzz windows (default all)
#       --build-only: build the sanitizer and fuzz trees, run nothing
set -uo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
ci=$source_dir/build/ci
mkdir -p "$ci"
jobs=$(nproc)
# The tests mostly wait on the simulated controller's own time: four at a time
# kept two cores less than half busy, and none took longer than at two at a
# time. Twice as many tests as processors halves the sanitizer runs.
test_jobs=$((jobs * 2))
export QT_QPA_PLATFORM=offscreen

# A compiler cache where the machine has one: it pays only where its cache is
# kept from run to run, and no check depends on it. Paths are hashed from the
# source folder on, so a clone elsewhere finds the same objects.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR=$source_dir CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

build_only=0
if [ "${1:-}" = --build-only ]; then
    build_only=1
    shift
fi
selected=("$@")
for name in "${selected[@]}"; do
    case "$name" in
    format | includes | asan | tsan | fuzz | windows) ;;
    *)
        echo "usage: $0 [--build-only] [format|includes|asan|tsan|fuzz|windows]..." >&2
        exit 2
        ;;
    esac
done
# wanted CHECK: true when CHECK runs (all of them when none is named).
wanted() {
    [ "${#selected[@]}" -eq 0 ] && return 0
    local name
    for name in "${selected[@]}"; do [ "$name" = "$1" ] && return 0; done
    return 1
}

# Test folders whose programs run under ThreadSanitizer.
readonly tsan_test_dirs=(tests/devicelink tests/simulator tests/cli)
# How long each fuzz target runs.
readonly fuzz_seconds=20

# What the checks need on a fresh Debian 12; quiet, into a log. g++ brings
# the sanitizer run-time libraries; clang's, libFuzzer among them, come apart.
packages=(clang-format cmake g++ make pkg-config qt6-base-dev qt6-httpserver-dev qt6-websockets-dev
          libhidapi-dev libusb-1.0-0-dev libudev-dev clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    if ! { "${as_root[@]}" apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq \
            --no-install-recommends "${missing[@]}"; } >"$ci/install.log" 2>&1; then
        echo "ci: installing ${missing[*]} FAILED"
        tail -20 "$ci/install.log"
        exit 1
    fi
fi

failed=0
started=$SECONDS
check_started=$SECONDS

# report NAME STATUS DETAIL: the check's one line, with the time it took.
report() {
    printf 'ci: %-20s %s (%s s)%s\n' "$1" "$2" "$((SECONDS - check_started))" "${3:+ $3}"
    [ "$2" = PASS ] || failed=1
    check_started=$SECONDS
}

# test_count LOG: "N tests" from ctest's summary line.
test_count() {
    sed -n 's/.*tests failed out of \([0-9]*\).*/\1 tests/p' "$1" | tail -1
}

# show_finding LOG: the first sanitizer report in a ctest log (up to its
# SUMMARY line) or else the log's tail, then the list of failed tests.
show_finding() {
    local line
    line=$(grep -n -m1 -E '^==[0-9]+==ERROR|^WARNING: ThreadSanitizer|runtime error:' "$1" | cut -d: -f1)
    if [ -n "$line" ]; then
        awk -v from="$((line > 5 ? line - 5 : 1))" \
            'NR >= from { print; if (/^SUMMARY: / || ++shown >= 60) exit }' "$1"
        grep -A20 'The following tests FAILED' "$1" || true
    else
        tail -40 "$1"
    fi
}

# configure_and_build NAME DIR [TARGET...] -DOPTION...: configures and builds
# DIR (all, or only the targets named), logging to $ci/NAME-build.log.
configure_and_build() {
    local name=$1 dir=$2
    shift 2
    local targets=()
    while [ $# -gt 0 ] && [ "${1#-D}" = "$1" ]; do
        targets+=(--target "$1")
        shift
    done
    if cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" \
        >"$ci/$name-build.log" 2>&1 &&
        cmake --build "$dir" -j"$jobs" "${targets[@]}" >>"$ci/$name-build.log" 2>&1; then
        return 0
    fi
    grep -E -m20 'error|Error' "$ci/$name-build.log"
    echo "--- last lines of $ci/$name-build.log"
    tail -20 "$ci/$name-build.log"
    return 1
}

# 1. Formatting.
check_format() {
    local cxx_files
    mapfile -d '' cxx_files < <(git ls-files -z -- '*.cpp' '*.h')
    if [ "${#cxx_files[@]}" -eq 0 ]; then
        report format FAIL "no tracked C++ files: run it in a git checkout"
    elif clang-format --dry-run --Werror "${cxx_files[@]}" >"$ci/format.log" 2>&1; then
        report format PASS "${#cxx_files[@]} files"
    else
        report format FAIL "$(grep -c 'Wclang-format-violations' "$ci/format.log") places; fix with clang-format -i"
        grep -E 'Wclang-format-violations' "$ci/format.log" | cut -d: -f1 | sort -u | sed 's/^/  /'
        head -30 "$ci/format.log"
    fi
}

# 2. Includes that climb out of their folder. The layers' include paths make
# an upward or sideways "sequence/app_state.h" fail to compile, but a quoted
# include is first looked up beside the including file, so
# "../sequence/app_state.h" would reach any folder: refuse every ".." step.
# Tests name shared helpers from tests/ ("support/...", "update/...").
check_includes() {
    local relative='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*/)?\.\.[/>"]'
    if git grep -nE "$relative" -- '*.cpp' '*.h' '*.h.in' >"$ci/includes.log"; then
        report includes FAIL "$(wc -l <"$ci/includes.log") with \"..\"; name the file from its layer or tests/"
        sed 's/^/  /' "$ci/includes.log"
    else
        report includes PASS "no include leaves its folder"
    fi
}

# 3. Warnings as errors, address and undefined-behaviour sanitizers: every
# test but those labelled ordinary-build (the VM, whose program runs in the
# guest, the package checks, which make package builds of their own, and the
# benchmark's smoke run), which tools/quickstart.sh test runs on the ordinary
# build. This is the suite's one run of the other tests. Only what they run is
# built (quelmar_check_programs: no benchmarks, VM tools or manual pages).
readonly asan_dir=$ci/asan
build_asan() {
    configure_and_build asan "$asan_dir" quelmar_check_programs \
        -DQUELMAR_WERROR=ON -DQUELMAR_SANITIZE=address,undefined
}

run_asan() {
    if (cd "$asan_dir" &&
        ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest -LE ordinary-build --output-on-failure -j"$test_jobs") >"$ci/asan-test.log" 2>&1; then
        report asan+ubsan-tests PASS "$(test_count "$ci/asan-test.log")"
    else
        report asan+ubsan-tests FAIL "log: $ci/asan-test.log"
        show_finding "$ci/asan-test.log"
    fi
}

# 4. Thread sanitizer on the layers with a reader thread. Configure first to
# learn the test names of the folders, then build only those.
readonly tsan_dir=$ci/tsan
tsan_tests=()
build_tsan() {
    local dir
    tsan_tests=()
    if cmake -S . -B "$tsan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELMAR_SANITIZE=thread \
        "${launcher[@]}" >"$ci/tsan-build.log" 2>&1; then
        for dir in "${tsan_test_dirs[@]}"; do
            mapfile -t -O "${#tsan_tests[@]}" tsan_tests < <(cd "$tsan_dir/$dir" && ctest -N |
                awk '$1 == "Test" && $2 ~ /^#/ { print $3 }')
        done
    fi
    if [ "${#tsan_tests[@]}" -eq 0 ]; then
        echo "no tests found in ${tsan_test_dirs[*]} (log: $ci/tsan-build.log)"
        tail -20 "$ci/tsan-build.log"
        return 1
    fi
    configure_and_build tsan "$tsan_dir" "${tsan_tests[@]}" -DQUELMAR_SANITIZE=thread
}

run_tsan() {
    local pattern
    pattern="^($(IFS='|'; echo "${tsan_tests[*]}"))\$"
    # die_after_fork=0: a test forks a child that only drops its rights and
    # opens a file (no new threads), which TSan refuses by default.
    # ignore_noninstrumented_modules=1: the Qt libraries are not built with
    # TSan, so the locks with which they hand objects between their own
    # threads (QtDBus's connection thread, QtTest's watchdog) are unseen, and
    # their allocations, seen through the interceptors, would look like races
    # with our code's first touch of what they made. Our own code stays fully
    # checked.
    if (cd "$tsan_dir" &&
        TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$source_dir/tools/tsan.supp" \
        ctest -R "$pattern" --output-on-failure -j"$test_jobs") >"$ci/tsan-test.log" 2>&1; then
        report tsan-tests PASS "$(test_count "$ci/tsan-test.log")"
    else
        report tsan-tests FAIL "log: $ci/tsan-test.log"
        show_finding "$ci/tsan-test.log"
    fi
}

# 5. Fuzzing: the fuzz targets alone, built with clang and libFuzzer, the
# layers below them instrumented as well. Each runs for a fixed time from its
# seed corpus and from what earlier runs here added (build/ci/fuzz/corpus),
# one per processor at a time: each is single-threaded. An input that fails
# is written to build/ci/fuzz/NAME-crash-*: mend what it finds and keep it in
# tests/fuzz/NAME.repro/.
readonly fuzz_dir=$ci/fuzz
build_fuzz() {
    CC=clang CXX=clang++ configure_and_build fuzz "$fuzz_dir" fuzz_targets -DQUELMAR_FUZZ=ON \
        -DQUELMAR_SANITIZE=fuzzer-no-link,address,undefined
}

# fuzz_one PROGRAM: runs one fuzz target for its time; a failure leaves the
# target's name in $fuzz_dir/failed.
fuzz_one() {
    local program=$1
    local name=${program##*/fuzz_}
    mkdir -p "$fuzz_dir/corpus/$name"
    if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$program" \
        -max_total_time="$fuzz_seconds" -timeout=60 -print_final_stats=1 \
        -artifact_prefix="$fuzz_dir/$name-" "$fuzz_dir/corpus/$name" "tests/fuzz/$name.in" \
        >"$ci/fuzz-$name.log" 2>&1; then
        echo "$name" >>"$fuzz_dir/failed"
    fi
}

run_fuzz() {
    local program name fuzz_programs fuzz_failed
    mapfile -t fuzz_programs < <(find "$fuzz_dir/tests/fuzz" -maxdepth 1 -type f -executable \
        -name 'fuzz_*' | sort)
    rm -f "$fuzz_dir/failed"
    for program in "${fuzz_programs[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
        fuzz_one "$program" &
    done
    wait
    fuzz_failed=()
    [ ! -f "$fuzz_dir/failed" ] || mapfile -t fuzz_failed < <(sort "$fuzz_dir/failed")
    if [ "${#fuzz_programs[@]}" -eq 0 ]; then
        report fuzz-runs FAIL "no fuzz targets in $fuzz_dir/tests/fuzz"
    elif [ "${#fuzz_failed[@]}" -eq 0 ]; then
        report fuzz-runs PASS "${#fuzz_programs[@]} targets, $fuzz_seconds s each, $jobs at a time"
    else
        report fuzz-runs FAIL "${fuzz_failed[*]} (logs: $ci/fuzz-NAME.log)"
        for name in "${fuzz_failed[@]}"; do
            echo "--- $name"
            grep -m3 -E '^fuzz: |ERROR: |runtime error:|Test unit written' "$ci/fuzz-$name.log" ||
                tail -20 "$ci/fuzz-$name.log"
        done
    fi
}

# 6. The Windows build, cross-compiled, and its tests under Wine. Its script
# logs each step under build/windows/ and says which failed.
check_windows() {
    if bash tools/windows_build.sh test >"$ci/windows.log" 2>&1; then
        report windows PASS "$(sed -n 's/^windows: \([0-9]*% tests passed.*\)/\1/p' "$ci/windows.log" | tail -1)"
    else
        report windows FAIL "log: $ci/windows.log"
        tail -40 "$ci/windows.log"
    fi
}

# build_check NAME: builds NAME's tree and reports it; 1 when it failed.
build_check() {
    local label=$1-build detail=
    [ "$1" = asan ] && label=werror+asan-build
    if "build_$1" >"$ci/$1-build.out" 2>&1; then
        [ "$1" = tsan ] && detail="${#tsan_tests[@]} test programs"
        report "$label" PASS "$detail"
        return 0
    fi
    report "$label" FAIL "log: $ci/$1-build.log"
    cat "$ci/$1-build.out"
    return 1
}

trees=()
for check in asan tsan fuzz; do
    wanted "$check" && trees+=("$check")
done

# Only the builds, quietly: the run that follows reports them.
if [ "$build_only" -eq 1 ]; then
    for check in "${trees[@]}"; do
        "build_$check" >"$ci/$check-build.out" 2>&1
    done
    exit 0
fi

for check in format includes; do
    if wanted "$check"; then
        check_started=$SECONDS
        "check_$check"
    fi
done

# The sanitizer runs in turn, each tree built and then its tests run. The
# tests keep the machine to themselves: several wait on real time (the VM's
# USB reads among those of the main suite), and a build beside them made
# one of them time out.
for check in "${trees[@]}"; do
    check_started=$SECONDS
    if build_check "$check"; then
        "run_$check"
    else
        report "$check-tests" FAIL "not run: no build"
    fi
done

if wanted windows; then
    check_started=$SECONDS
    check_windows
fi

echo "ci: checks took $((SECONDS - started)) s: $([ "$failed" -eq 0 ] && echo PASS || echo FAIL)"
exit "$failed"
