#!/usr/bin/env bash
# Builds the run road's and the marching reader's test program (and the
# engine program it starts) under ThreadSanitizer in a build of its own,
# build/tsan, and runs it; arguments go to the test program (such as
# --gtest_filter=...). Not part of scripts/test.sh: the instrumented run
# takes several times the usual one.
#
# Qt and ngspice are not instrumented: a report whose every frame of ours
# is only the caller of a library is read against the library's own
# locking before it is put down to the library.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
vel_install_packages
vel_ensure_comma_locale

build_dir=build/tsan
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DVEL_TSAN=ON -DVEL_BUILD_BENCH=OFF -DVEL_UNITY_BUILD=ON -DVEL_UNITY_BATCH_SIZE=0
cmake --build "$build_dir" -j "${VEL_JOBS:-$(nproc)}" --target vel_simulation_run_tests xspice

export QT_QPA_PLATFORM=offscreen
runtime_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmoranth-tsan.XXXXXX")
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"
export VEL_TESTS_FORBID_SKIPS=1
# Every report is printed and the run goes on, so that one run lists them
# all; the exit status is still a failure when any was found.
export TSAN_OPTIONS="halt_on_error=0:second_deadlock_stack=1:exitcode=66${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
"$build_dir/tests/simulation_run/vel_simulation_run_tests" "$@"
