#!/usr/bin/env bash
# Installs what is missing, builds the web version (its libraries once, cached) and serves it on
# http://127.0.0.1:8080/ with the headers it needs, until Ctrl-C.
# Usage: scripts/web.sh [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/web-deps.sh
export NODE_PATH=/usr/share/nodejs  # emscripten's own node tools look for their modules there
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" --target web_site
exec node app/web/serve.mjs build/web/site "$@"
