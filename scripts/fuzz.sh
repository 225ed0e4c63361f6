#!/usr/bin/env bash
# Builds the fuzz configuration (clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs one target for a number of seconds, starting from seeds made of the shipped files.
# Usage: scripts/fuzz.sh content|prefs|wav SECONDS
# Inputs that crash land in build/fuzz/crashes/TARGET/; the corpus it grows stays in build/fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/fuzz.sh content|prefs|wav SECONDS" >&2
  exit 2
}
[ $# -eq 2 ] || usage
target=$1
seconds=$2
case "$target" in content | prefs | wav) ;; *) usage ;; esac
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

scripts/install-deps.sh >/dev/null
jobs="${FUZZ_JOBS:-$(nproc)}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "fuzz_$target" $([ "$target" = prefs ] && echo fuzz_prefs_seed)

build=build/fuzz
seeds="$build/seeds/$target"
corpus="$build/corpus/$target"
crashes="$build/crashes/$target"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$crashes"
case "$target" in
  content)
    for file in content/scenes/*.json; do cp "$file" "$seeds/scene-$(basename "$file")"; done
    for file in content/templates/*.json; do cp "$file" "$seeds/template-$(basename "$file")"; done
    ;;
  wav) cp content/sounds/*.wav "$seeds/" ;;
  prefs) "$build/fuzz/fuzz_prefs_seed" "$seeds/preferences.txt" ;;
esac

# A preferences save flushes to disk; in memory the prefs target runs far more inputs a second.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "== fuzz $target for $seconds s"
"$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$crashes/" "$corpus" "$seeds"
