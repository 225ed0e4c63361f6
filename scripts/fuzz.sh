#!/usr/bin/env bash
# Builds the fuzz configuration (clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs a target for a number of seconds, starting from seeds made of the shipped files.
# Usage: scripts/fuzz.sh TARGET|all SECONDS   (TARGET: see all_targets below; "all" runs them side by
# side, at most $FUZZ_PARALLEL at a time if set; $FUZZ_JOBS caps the build's jobs)
# Inputs that crash land in build/fuzz/crashes/TARGET/; the corpus a run grows stays in
# build/fuzz/corpus/TARGET/ for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(content prefs wav sprite adpolicy consent window settings options text save model)
usage() {
  echo "usage: scripts/fuzz.sh $(IFS='|'; echo "${all_targets[*]}")|all SECONDS" >&2
  exit 2
}
[ $# -eq 2 ] || usage
if [ "$1" = all ]; then
  targets=("${all_targets[@]}")
elif [[ " ${all_targets[*]} " == *" $1 "* ]]; then
  targets=("$1")
else
  usage
fi
seconds=$2
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

scripts/install-deps.sh >/dev/null
build=build/fuzz
executables=()
for target in "${targets[@]}"; do
  executables+=("fuzz_$target")
done
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-$(nproc)}" --target "${executables[@]}" fuzz_prefs_seed fuzz_save_seed \
  fuzz_text_seeds fuzz_model_seeds

# A preferences save flushes to disk; in memory the prefs target runs far more inputs a second.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# One seed file per line of text.
seed_lines() {
  local seeds=$1 number=0 line
  while IFS= read -r line; do
    printf '%s' "$line" >"$seeds/seed-$number"
    number=$((number + 1))
  done
}

# A command line as a seed: its arguments, each ended by a NUL byte as in argv.
seed_command() {
  local file=$1
  shift
  printf '%s\0' "$@" >"$file"
}

run() {
  local target=$1
  local seeds="$build/seeds/$target" corpus="$build/corpus/$target" crashes="$build/crashes/$target"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$crashes"
  case "$target" in
    content)
      for file in content/scenes/*.json; do cp "$file" "$seeds/scene-$(basename "$file")"; done
      for file in content/templates/*.json; do cp "$file" "$seeds/template-$(basename "$file")"; done
      # The input is template "Fuzz": ones that copy themselves, at once and by a reaction, and one that only
      # shows itself. No shipped file names "Fuzz", so nothing else leads the fuzzer to a spawn cycle.
      printf '%s' '{"object": {"components": [{"type": "PlaceTemplate", "fields": {"piece": "Fuzz"}}]}}' \
        >"$seeds/spawn-placed.json"
      printf '%s' '{"object": {"components": [{"type": "Microwaveable", "fields": {"parameters": ["Fuzz"]}},
        {"type": "MicrowaveableParameters", "fields": {"toDos": ["Fuzz"]}},
        {"type": "MicrowaveableInnerParameters", "fields": {"objectsToInstantiate": ["Fuzz"]}}]}}' \
        >"$seeds/spawn-reaction.json"
      printf '%s' '{"object": {"components": [{"type": "TemplatePreview", "fields": {"template": "Fuzz"}}]}}' \
        >"$seeds/spawn-shown.json"
      # Scene names to misspell: a skip target and a flowchart's load, each set off at once (the
      # second request of a frame would hide the first).
      cat >"$seeds/scene-skip.json" <<'SCENE'
{"objects": [{"name": "Skip", "components": [{"type": "SkipCutscene", "fields": {"targetScene": "PostEnding"}},
  {"type": "Flowchart", "fields": {"blocks": ["Skip/Go"], "startMessage": "Go"}}], "children": [{"name": "Go",
  "components": [{"type": "Call", "fields": {"calls": [{"target": "Skip", "component": "SkipCutscene",
  "operation": "Skip"}]}}]}]}]}
SCENE
      cat >"$seeds/scene-load.json" <<'SCENE'
{"objects": [{"name": "Story", "components": [{"type": "Flowchart", "fields": {"blocks": ["Story/Go"],
  "startMessage": "Go"}}], "children": [{"name": "Go", "components": [{"type": "LoadScene",
  "fields": {"scene": "MainMenu"}}]}]}]}
SCENE
      # A chain of 10,000 blocks, each sending the next one's message: deep enough to find nested
      # delivery, small enough for the fuzzer's default input length.
      awk 'BEGIN {
        n = 10000
        printf "{\"objects\":[{\"name\":\"S\",\"components\":[{\"type\":\"Flowchart\",\"fields\":{\"startMessage\":\"b0\",\"blocks\":["
        for (i = 0; i < n; i++) printf "%s\"S/b%d\"", (i ? "," : ""), i
        printf "]}}],\"children\":["
        for (i = 0; i < n; i++) {
          printf "%s{\"name\":\"b%d\",\"components\":[", (i ? "," : ""), i
          if (i + 1 < n) printf "{\"type\":\"SendMessage\",\"fields\":{\"message\":\"b%d\"}}", i + 1
          printf "]}"
        }
        printf "]}]}"
      }' >"$seeds/scene-chain.json"
      ;;
    wav)
      # The shipped sounds are IMA ADPCM; a few samples of 16-bit PCM keep the other path seeded.
      cp content/sounds/*.wav "$seeds/"
      printf 'RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00data\x08\x00\x00\x00\x00\x00\xe8\x03\x18\xfc\xff\x7f' \
        >"$seeds/pcm.wav"
      ;;
    sprite) cp content/sprites/*.png "$seeds/" ;;
    model)
      "$build/fuzz/fuzz_model_seeds" "$seeds"
      # The shipped models too, where there are some.
      for file in content/models/*.glb; do
        if [ -e "$file" ]; then cp "$file" "$seeds/"; fi
      done
      ;;
    prefs) "$build/fuzz/fuzz_prefs_seed" "$seeds/preferences.txt" ;;
    save)
      "$build/fuzz/fuzz_save_seed" "$seeds/preferences.txt"
      # A save cut off part way, as a crash would leave it without the spare slot.
      head -c 300 "$seeds/preferences.txt" >"$seeds/torn.txt"
      ;;
    settings) cp content/ads.json content/store.json content/house-ads.json "$seeds/" ;;
    text) "$build/fuzz/fuzz_text_seeds" content "$seeds" ;;
    consent) printf 'status=%s\n' obtained not-required required unknown | seed_lines "$seeds" ;;
    window) printf 'microwave-window 1\nwidth 1280\nheight 720\nfullscreen 1\n' >"$seeds/window" ;;
    adpolicy)
      seed_lines "$seeds" <<'POLICIES'
fill=0.8,latency=0.4,viewer=complete
viewer=close:3,form=dismissed,region=required
rewardedFill=0,length=10,form=error
fill=yyn,interstitialFill=1,bannerFill=n,showFail=0.1,expiry=never,order=close-reward
region=unknown,canRequestAds=no,consentUpdate=error,seed=42,expiry=30,latency=0
POLICIES
      ;;
    options)
      seed_command "$seeds/scene" --scene PreLevel --prefs /tmp/empty.txt
      seed_command "$seeds/ads" --ads fill=0.8,latency=0.4,viewer=complete --seed 1
      seed_command "$seeds/self-play" --self-play 10 --seed 1 --prefs=/tmp/save.txt
      seed_command "$seeds/economy" --economy --seeds 3 --content content
      seed_command "$seeds/background" --background 120:40 --frames 600 --frame-time 0.016
      seed_command "$seeds/check" --check
      seed_command "$seeds/screenshot" --screenshot shot.png --frames 3 --click UI/CapacityUpgrade --click UI/Box \
        --upsize 2
      seed_command "$seeds/window" --width 540 --height 960 --fade 0 --stats --no-vsync --captures shots --fullscreen
      seed_command "$seeds/help" --help
      ;;
  esac
  local dictionary=()
  if [ -f "fuzz/$target.dict" ]; then dictionary=(-dict="fuzz/$target.dict"); fi
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
    "${dictionary[@]}" -artifact_prefix="$crashes/" "$corpus" "$seeds"
}

if [ ${#targets[@]} -eq 1 ]; then
  echo "== fuzz ${targets[0]} for $seconds s"
  run "${targets[0]}"
  exit
fi
parallel=${FUZZ_PARALLEL:-${#targets[@]}}
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  rm -f "$build/$target.status"
  (
    status=0
    run "$target" >"$build/$target.log" 2>&1 || status=$?
    echo "$status" >"$build/$target.status"
  ) &
done
wait
status=0
for target in "${targets[@]}"; do
  if [ "$(cat "$build/$target.status")" = 0 ]; then
    echo "== fuzz $target for $seconds s: no crash ($(grep -m1 'stat::number_of_executed_units' "$build/$target.log" | awk '{print $2}') inputs)"
  else
    echo "== fuzz $target: FAILED (crash input in $build/crashes/$target/)"
    tail -n 60 "$build/$target.log"
    status=1
  fi
done
exit $status
