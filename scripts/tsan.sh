#!/usr/bin/env bash
# Builds the run road's and the marching reader's test program (and the
# engine program it starts) under ThreadSanitizer in a build of its own,
# build/tsan, and runs it after the platform's background-work tests;
# arguments go to the run road's program (such as --gtest_filter=...).
# Not part of scripts/test.sh: the instrumented run takes several times the
# usual one.
#
# Qt and ngspice are not instrumented. A queued call from a worker thread
# to the window's thread is handed over inside Qt: its slot object and
# event are made on the worker (QMetaObject::invokeMethodImpl, the
# invokeMethod template of qobjectdefs.h) and read and freed on the
# window's thread (qobjectdefs_impl.h, QCoreApplicationPrivate::
# sendPostedEvents) under Qt's own event-queue lock, which the checker
# cannot see: such reports, on those objects alone, are Qt's. What our
# work writes reaches the completion through our own release and acquire,
# which the checker does see: a report on our data is ours.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
vel_install_packages
vel_ensure_comma_locale

build_dir=build/tsan
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DVEL_TSAN=ON -DVEL_BUILD_BENCH=OFF -DVEL_UNITY_BUILD=ON -DVEL_UNITY_BATCH_SIZE=0
cmake --build "$build_dir" -j "${VEL_JOBS:-$(nproc)}" --target vel_platform_tests vel_simulation_run_tests xspice

export QT_QPA_PLATFORM=offscreen
runtime_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmoranth-tsan.XXXXXX")
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR="$runtime_dir"
export VEL_TESTS_FORBID_SKIPS=1
# Every report is printed and the run goes on, so that one run lists them
# all; the exit status is still a failure when any was found.
export TSAN_OPTIONS="halt_on_error=0:second_deadlock_stack=1:exitcode=66${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
status=0
"$build_dir/tests/platform/vel_platform_tests" --gtest_filter='QtRunPlatform*' || status=$?
"$build_dir/tests/simulation_run/vel_simulation_run_tests" "$@" || status=$?
exit "$status"
