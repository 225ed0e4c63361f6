#!/usr/bin/env bash
# Installs what is missing, checks the C++ files' layout, builds the debug, sanitizer and browser
# (WebAssembly) configurations and runs every test in each, the browser build's under node; then checks
# the installed game (and, as root, its Debian package) and plays the browser build in headless Chromium.
# Usage: scripts/test.sh [preset ...]   (default: dev asan web, and 30 s of each fuzz target beside them)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/format.sh --check

presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then
  presets=(dev asan web)
fi

jobs="$(nproc)"
for preset in "${presets[@]}"; do
  echo "== build $preset"
  if [ "$preset" = web ]; then
    scripts/web-deps.sh  # SDL2, Bullet and GoogleTest for emscripten, built once and cached
  fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

# The default run also fuzzes each input the game reads for a short while (the fuzz build is clang's).
fuzz=false
if [ $# -eq 0 ]; then
  fuzz=true
  echo "== build fuzz"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs" --target fuzzers
fi

# The configurations are independent, so their suites run side by side.
pids=()
for preset in "${presets[@]}"; do
  ctest --preset "$preset" -j "$jobs" >"build/$preset/ctest.log" 2>&1 &
  pids+=($!)
done
if $fuzz; then
  scripts/fuzz.sh all 30 >build/fuzz/fuzz.log 2>&1 &
  fuzz_pid=$!
fi

status=0
if $fuzz; then
  if wait "$fuzz_pid"; then
    grep "^== fuzz" build/fuzz/fuzz.log
  else
    echo "== fuzz: FAILED"
    cat build/fuzz/fuzz.log
    status=1
  fi
fi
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

# The dev build installed into a temporary prefix and run from there; as root (CI) also the Debian
# package, built, linted, installed, started and removed.
if [[ " ${presets[*]} " == *" dev "* ]]; then
  echo "== install"
  prefix="$(mktemp -d)"
  if cmake --install build/dev --prefix "$prefix" >build/dev/install.log 2>&1 &&
     scripts/check-installed.sh "$prefix" >>build/dev/install.log 2>&1; then
    tail -n 1 build/dev/install.log
  else
    echo "== install: FAILED"
    cat build/dev/install.log
    status=1
  fi
  rm -rf "$prefix"
  if [ "$(id -u)" -eq 0 ]; then
    echo "== package"
    if scripts/package.sh --check >build/package.log 2>&1; then
      tail -n 1 build/package.log
    else
      echo "== package: FAILED"
      cat build/package.log
      status=1
    fi
  fi
fi

# The browser tests drive a software-rendered Chromium, which wants the machine to itself.
if [[ " ${presets[*]} " == *" web "* ]]; then
  echo "== browser tests"
  (cd tests/web && npm ci --no-audit --no-fund --prefer-offline >/dev/null)
  if node tests/web/run.mjs build/web/site >build/web/browser.log 2>&1; then
    tail -n 1 build/web/browser.log
  else
    echo "== browser tests: FAILED"
    cat build/web/browser.log
    status=1
  fi
fi
exit $status
