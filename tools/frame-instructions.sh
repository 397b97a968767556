#!/usr/bin/env bash
# Instructions per frame of the frame benchmarks, counted by callgrind over the
# measured frames only (the benchmark's MeasureFrames; boot and settling are
# not counted). Needs valgrind. Slow: each benchmark boots the game under it.
#   tools/frame-instructions.sh [BUILD_DIR] [BENCHMARK_REGEX]
set -euo pipefail
build=${1:-build}
filter=${2:-IslandFrame}
program="$build/bench/bench_game"
command -v valgrind > /dev/null || { echo "frame-instructions: valgrind is not installed (apt install valgrind)" >&2; exit 1; }
[ -x "$program" ] || { echo "frame-instructions: $program is missing; build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names=$("$program" --benchmark_list_tests=true --benchmark_filter="$filter")
[ -n "$names" ] || { echo "frame-instructions: no benchmark matches '$filter'" >&2; exit 1; }
status=0
for name in $names; do
  if ! valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasureFrames*' \
      --callgrind-out-file="$work/cg.out" "$program" --benchmark_filter="^${name}\$" \
      --benchmark_format=json --benchmark_out="$work/result.json" > "$work/log" 2>&1; then
    echo "frame-instructions: $name failed under callgrind (its check, or the run):" >&2
    grep -h "error_message\|ERROR" "$work/result.json" "$work/log" >&2 || tail -5 "$work/log" >&2
    status=1
  fi
  [ -f "$work/cg.out" ] || continue
  python3 - "$work/cg.out" "$work/result.json" "$name" <<'PY'
import json, sys
total = None
for line in open(sys.argv[1]):
    if line.startswith(("summary:", "totals:")):
        total = int(line.split()[1])
frames = json.load(open(sys.argv[2]))["benchmarks"][0]["iterations"]
print(f"{sys.argv[3]}: {total / frames:,.0f} instructions per frame ({total:,} over {frames} frames)")
PY
  rm -f "$work/cg.out" "$work/result.json"
done
exit $status
