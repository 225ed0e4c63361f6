#!/usr/bin/env bash
# Installs what is missing, builds the optimised configuration and starts the game.
# Until the desktop window exists, the game plays the demo scene by itself, headless.
# Usage: scripts/play.sh [runner options]   (see: scripts/play.sh --help)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target microwave-headless

exec build/release/app/headless/microwave-headless "$@"
