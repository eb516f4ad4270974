#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer (float-to-integer overflow included): scene and template files,
# input scripts, the command line, and the store on damaged files.
#
#   scripts/fuzz.sh [--seconds S | --runs N] [--jobs J] [TARGET...]
#
# Each target starts from its corpus in tests/fuzz/corpus/TARGET; new inputs go to a scratch
# folder (printed), not into the repository. Default: 60 s per target. CI runs a bounded pass
# (--seconds 25); a longer run is e.g. --runs 1000000, or --seconds 3600 --jobs 8.
# Needs clang with libFuzzer (Debian's clang package); builds into build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=60
RUNS=""
JOBS=1
TARGETS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_PER_TARGET=$2; shift 2 ;;
    --runs) RUNS=$2; shift 2 ;;
    --jobs) JOBS=$2; shift 2 ;;
    -*) echo "usage: $0 [--seconds S | --runs N] [--jobs J] [TARGET...]" >&2; exit 2 ;;
    *) TARGETS+=("$1"); shift ;;
  esac
done
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(scene_file input_script command_line store)
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }

BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZELK_FUZZ=ON \
  -DZELK_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${TARGETS[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
SCRATCH=$(mktemp -d /tmp/zelk-fuzz-XXXXXX)
echo "fuzz: new inputs and logs in $SCRATCH"
status=0
for t in "${TARGETS[@]}"; do
  mkdir -p "$SCRATCH/$t"
  limit=(-max_total_time="$SECONDS_PER_TARGET")
  if [ -n "$RUNS" ]; then limit=(-runs=$(( (RUNS + JOBS - 1) / JOBS ))); fi
  parallel=()
  if [ "$JOBS" -gt 1 ]; then parallel=(-jobs="$JOBS" -workers="$JOBS"); fi
  start=$(date +%s.%N)
  if (cd "$SCRATCH/$t" && "$OLDPWD/$BUILD_DIR/tests/fuzz/fuzz_$t" "${limit[@]}" "${parallel[@]}" -max_len=16384 \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$SCRATCH/$t" "$OLDPWD/tests/fuzz/corpus/$t") \
      >"$SCRATCH/$t.log" 2>&1; then
    runs=$({ cat "$SCRATCH/$t.log" "$SCRATCH/$t"/fuzz-*.log 2>/dev/null || true; } |
           awk '/stat::number_of_executed_units:/ {s += $2} END {print s + 0}')
    elapsed=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
    printf 'fuzz: %-13s %10s runs in %6s s, no failure\n' "$t" "$runs" "$elapsed"
  else
    echo "fuzz: $t FAILED; see $SCRATCH/$t.log (the crashing input is saved beside it)"
    tail -n 40 "$SCRATCH/$t.log"
    status=1
  fi
done
exit $status
