#!/usr/bin/env bash
# Instructions of one headless start-up to the first play frame (the whole
# process, loading included), counted by callgrind. Exits 1 above the budget.
#   bench/startup/count-instructions.sh [build-folder] [budget]
set -euo pipefail
build=${1:-build}
budget=${2:-200000000}
command -v valgrind > /dev/null || { echo "count-instructions: valgrind is not installed" >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out" "$out.log"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" "$build/bench/bench_startup" --once 2> "$out.log"
count=$(sed -n 's/^summary: //p' "$out")
echo "start-up to the first play frame: $count instructions (budget $budget)"
[ "$count" -le "$budget" ]
