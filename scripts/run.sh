#!/usr/bin/env bash
# Installs what is missing, builds the Release build (benchmarks included)
# and starts Velmoranth on FILE, or on the first example when none is given.
# Without a display the program runs on a virtual one until stopped.
set -euo pipefail

# FILE (the last argument; those before it go to the program as they are)
# is named from the caller's folder: make it absolute before leaving it.
args=("$@")
if [ ${#args[@]} -gt 0 ]; then
  file="${args[-1]}"
  if [ -n "$file" ] && [ "${file#-}" = "$file" ]; then
    [ "${file#/}" = "$file" ] && file="$PWD/$file"
    [ -r "$file" ] || echo "Velmoranth: cannot read $file; the program will say so." >&2
    args[-1]="$file"
  fi
fi

cd "$(dirname "$0")/.."
source scripts/packages.sh
vel_install_packages

build_dir=build/release
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEL_BUILD_TESTS=OFF -DVEL_BUILD_BENCH=ON
cmake --build "$build_dir" -j "$(nproc)"

if [ ${#args[@]} -eq 0 ]; then
  example=$(find data/Examples -maxdepth 1 -type f -name '*.qvs' 2>/dev/null | sort | head -n 1)
  [ -n "$example" ] && args=("$example")
fi

program="$build_dir/app/velmoranth"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting Velmoranth on a virtual display (Xvfb). Stop it with Ctrl+C."
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program" "${args[@]}"
fi
exec "$program" "${args[@]}"
