#!/usr/bin/env bash
# Installs what is missing, builds the Debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer (benchmarks built, not run) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
vel_install_packages
vel_ensure_comma_locale

build_dir=build/test
# Line tables are all a sanitizer report needs; full debug information
# makes a clean build compile and link markedly longer. Each test program
# and the benchmarks compile as one unit, the cheapest way on a clean build.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DVEL_SANITIZE=ON -DVEL_BUILD_BENCH=ON -DVEL_UNITY_BUILD=ON -DVEL_UNITY_BATCH_SIZE=0
cmake --build "$build_dir" -j "$(nproc)"
# Compiled as one unit, a test file may lean on an include or a name its
# neighbours bring in and break in any other batching: each test and
# benchmark file is parsed on its own too. A parse costs seconds, so the
# files parsed clean before (same text, same project headers, same
# command and compiler) are remembered outside the tree and skipped, and
# a run spends at most a few minutes: newest changes first, the rest left
# for the next run.
python3 scripts/compile_alone.py "$build_dir" --jobs "$(nproc)" --budget 150 \
  --cache "${XDG_CACHE_HOME:-$HOME/.cache}/velmoranth/compile-alone"

export QT_QPA_PLATFORM=offscreen
# Qt wants a private runtime folder; without one every test process warns,
# and real warnings drown in it.
runtime_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmoranth-tests.XXXXXX")
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"
# Everything the tests need is installed above: a skipped test is a fault.
export VEL_TESTS_FORBID_SKIPS=1
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
# Thread-local storage is not scanned for pointers: the leak checker misreads
# the dynamic thread-local block of a system library the print tests load
# and stops with a fault of its own. Scanning fewer roots can only report
# more leaks, never fewer; what system libraries keep only there is
# suppressed by name.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
