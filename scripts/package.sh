#!/usr/bin/env bash
# Builds the optimised executables and their man pages and makes the Debian package in build/release.
# With --check (as root: it installs the package) also runs lintian on it, installs it with dpkg,
# starts the installed game from another folder and removes the package again.
# Usage: scripts/package.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) echo "usage: scripts/package.sh [--check]" >&2; exit 2 ;;
esac

scripts/install-deps.sh >/dev/null
cmake --preset release -DMICROWAVE_INSTALL_BINDIR=games >/dev/null
cmake --build --preset release -j "$(nproc)" --target microwave-desktop microwave-headless man_pages package_changelog
(cd build/release && cpack -G DEB >/dev/null)
deb="$(ls -t build/release/microwave_*.deb | head -n 1)"
echo "package: $deb"
if ! $check; then
  exit 0
fi

echo "== lintian"
lintian --fail-on error,warning "$deb"

echo "== dpkg -i"
dpkg -i "$deb" >/dev/null
trap 'dpkg -r microwave >/dev/null 2>&1 || true' EXIT
scripts/check-installed.sh /usr games

echo "== dpkg -r"
dpkg -r microwave >/dev/null
trap - EXIT
leftover="$(ls -d /usr/games/microwave-desktop /usr/games/microwave-headless /usr/share/microwave /usr/share/doc/microwave 2>/dev/null || true)"
if [ -n "$leftover" ]; then
  echo "package: left behind after removal: $leftover" >&2
  exit 1
fi
echo "package: installs, starts and removes cleanly"
