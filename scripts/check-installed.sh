#!/usr/bin/env bash
# Runs the game as installed under PREFIX from a folder of its own, so that only what the install put
# there can be found: the content check, a short self-play, a render under Xvfb, the desktop entry,
# the metainfo and the man pages.
# Usage: scripts/check-installed.sh PREFIX [BINDIR]   (BINDIR: the executables' folder, default bin)
set -euo pipefail
prefix="$(realpath "$1")"
bin="$prefix/${2:-bin}"
share="$prefix/share"
source_content="$(cd "$(dirname "$0")/.." && pwd)/content"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
unset MICROWAVE_CONTENT_DIR
export MICROWAVE_PREFS_FILE="$work/prefs.txt"

fail() {
  echo "check-installed: $*" >&2
  exit 1
}

echo "== installed: no source path compiled in"
if grep -lF "$source_content" "$bin/microwave-desktop" "$bin/microwave-headless"; then
  fail "the executables above name $source_content"
fi

echo "== installed: content check"
"$bin/microwave-headless" --check >check.log || { cat check.log; fail "--check failed"; }
grep -q "^ok   $share/microwave/content/" check.log || fail "--check did not read $share/microwave/content"

echo "== installed: self-play"
"$bin/microwave-headless" --self-play 2 --seed 1 >self-play.log 2>&1 || { cat self-play.log; fail "self-play failed"; }

echo "== installed: render"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$bin/microwave-desktop" --screenshot shot.png --frames 30 >render.log 2>&1 || { cat render.log; fail "render failed"; }
[ -s shot.png ] || fail "the render wrote no picture"

echo "== installed: an executable away from its content says where it looked"
mkdir lone
cp "$bin/microwave-headless" lone/
if lone/microwave-headless --check >lone.log 2>&1; then
  fail "an executable without content passed --check"
fi
grep -q "no content folder found; tried: $work/share/microwave/content;" lone.log || { cat lone.log; fail "unclear error"; }

echo "== installed: desktop entry, metainfo, icons, man pages"
mapfile -t entries < <(grep -lx "Exec=microwave-desktop" "$share"/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] || fail "expected one desktop entry of the game in $share/applications"
desktop-file-validate "${entries[0]}"
id="$(basename "${entries[0]}" .desktop)"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null
grep -qx "Icon=$id" "${entries[0]}" || fail "the desktop entry names another icon"
for size in 48 64 128 192 256 512; do
  [ -s "$share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done
for program in microwave-desktop microwave-headless; do
  page="$share/man/man6/$program.6.gz"
  zcat "$page" | grep -q '^\\fB\\-\\-content\\fR DIR' || fail "$page does not list the options"
done
echo "check-installed: all passed"
