#!/usr/bin/env bash
# Installs what is missing, builds the optimised configuration and starts the game in a window.
# Without a display, the game plays itself headlessly instead (a few oven runs, one line each).
# Usage: scripts/play.sh [options]   (see: scripts/play.sh --help)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target microwave-desktop microwave-headless

headless() {
  echo "play: $1; running the headless self-play instead" >&2
  shift
  if [ "$#" -eq 0 ]; then
    set -- --self-play 3
  fi
  exec build/release/app/headless/microwave-headless "$@"
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless "no display (DISPLAY and WAYLAND_DISPLAY are unset)" "$@"
fi
# The desktop front end exits with 3 when it cannot reach the display.
status=0
build/release/app/desktop/microwave-desktop "$@" || status=$?
if [ "$status" -eq 3 ]; then
  headless "the display cannot be reached" "$@"
fi
exit "$status"
