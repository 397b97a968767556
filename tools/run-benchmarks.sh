#!/usr/bin/env bash
# Runs every benchmark executable of a build folder, side by side, then the
# start-up budget: a headless start-up to the first play frame must stay
# within 0.2 G instructions (counted by callgrind, where valgrind exists).
set -euo pipefail
build=${1:-build}
shift || true
status=0
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@" || status=1
done
if command -v valgrind > /dev/null; then
  echo "== start-up instructions"
  "$(dirname "$0")/../bench/startup/count-instructions.sh" "$build" || status=1
else
  echo "== start-up instructions: skipped, valgrind is not installed"
fi
exit $status
