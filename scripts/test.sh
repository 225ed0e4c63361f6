#!/usr/bin/env bash
# Installs what is missing, builds the debug and sanitizer configurations and runs every test in both.
# Usage: scripts/test.sh [preset ...]   (default: dev asan)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then
  presets=(dev asan)
fi

jobs="$(nproc)"
for preset in "${presets[@]}"; do
  echo "== build $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

# The configurations are independent, so their suites run side by side.
pids=()
for preset in "${presets[@]}"; do
  ctest --preset "$preset" -j "$jobs" >"build/$preset/ctest.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!presets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "== tests ${presets[$i]}: passed"
    tail -n 3 "build/${presets[$i]}/ctest.log"
  else
    echo "== tests ${presets[$i]}: FAILED"
    cat "build/${presets[$i]}/ctest.log"
    status=1
  fi
done
exit $status
