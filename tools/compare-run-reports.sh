#!/usr/bin/env bash
# Plays every script of tests/scripts headless with two builds of the program
# and compares their run reports byte for byte (a fresh data folder, then a
# second run on the same folder). Frame counts come from tests/CMakeLists.txt.
#   tools/compare-run-reports.sh OLD_PROGRAM NEW_PROGRAM [WORK_DIR]
set -euo pipefail
old=${1:?old program}
new=${2:?new program}
work=${3:-$(mktemp -d)}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for script in "$root"/tests/scripts/*.txt; do
  name=$(basename "$script" .txt)
  frames=$(grep -A2 "scripts/$name.txt" "$root/tests/CMakeLists.txt" | grep -o 'FRAMES=[0-9]*' | head -1 | cut -d= -f2)
  frames=${frames:-600}
  for side in old new; do
    program=$old; [ "$side" = new ] && program=$new
    rm -rf "$work/$side-$name"
    mkdir -p "$work/$side-$name"
    for run in 1 2; do
      "$program" --headless --frames "$frames" --input "$script" --data-dir "$work/$side-$name/data" \
        --report "$work/$side-$name/r$run.json" > "$work/$side-$name/log$run" 2>&1
    done
  done
  for run in 1 2; do
    if cmp -s "$work/old-$name/r$run.json" "$work/new-$name/r$run.json"; then
      echo "same      $name run $run ($frames frames)"
    else
      echo "DIFFERENT $name run $run ($frames frames)"
      status=1
    fi
  done
done
exit $status
