#!/usr/bin/env bash
# Runs every benchmark executable of a build folder, side by side.
set -euo pipefail
build=${1:-build}
shift || true
status=0
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@" || status=1
done
exit $status
