#!/usr/bin/env bash
# Builds the fuzz configuration (clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs a target for a number of seconds, starting from seeds made of the shipped files.
# Usage: scripts/fuzz.sh content|prefs|wav|sprite|all SECONDS   ("all" runs the four side by side)
# Inputs that crash land in build/fuzz/crashes/TARGET/; the corpus a run grows stays in
# build/fuzz/corpus/TARGET/ for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/fuzz.sh content|prefs|wav|sprite|all SECONDS" >&2
  exit 2
}
[ $# -eq 2 ] || usage
case "$1" in
  content | prefs | wav | sprite) targets=("$1") ;;
  all) targets=(content prefs wav sprite) ;;
  *) usage ;;
esac
seconds=$2
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

scripts/install-deps.sh >/dev/null
build=build/fuzz
executables=()
for target in "${targets[@]}"; do
  executables+=("fuzz_$target")
done
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-$(nproc)}" --target "${executables[@]}" fuzz_prefs_seed

# A preferences save flushes to disk; in memory the prefs target runs far more inputs a second.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run() {
  local target=$1
  local seeds="$build/seeds/$target" corpus="$build/corpus/$target" crashes="$build/crashes/$target"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$crashes"
  case "$target" in
    content)
      for file in content/scenes/*.json; do cp "$file" "$seeds/scene-$(basename "$file")"; done
      for file in content/templates/*.json; do cp "$file" "$seeds/template-$(basename "$file")"; done
      ;;
    wav) cp content/sounds/*.wav "$seeds/" ;;
    sprite) cp content/sprites/*.png "$seeds/" ;;
    prefs) "$build/fuzz/fuzz_prefs_seed" "$seeds/preferences.txt" ;;
  esac
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "$seeds"
}

if [ ${#targets[@]} -eq 1 ]; then
  echo "== fuzz ${targets[0]} for $seconds s"
  run "${targets[0]}"
  exit
fi
pids=()
for target in "${targets[@]}"; do
  run "$target" >"$build/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "== fuzz ${targets[$i]} for $seconds s: no crash ($(grep -m1 'stat::number_of_executed_units' "$build/${targets[$i]}.log" | awk '{print $2}') inputs)"
  else
    echo "== fuzz ${targets[$i]}: FAILED (crash input in $build/crashes/${targets[$i]}/)"
    tail -n 60 "$build/${targets[$i]}.log"
    status=1
  fi
done
exit $status
