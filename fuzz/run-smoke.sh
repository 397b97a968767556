#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for a bounded time each, from its
# committed seed corpus, and fails on any crash, hang, leak or broken check.
#   fuzz/run-smoke.sh BUILD_DIR [SECONDS] [PARALLEL] [TARGET...]
# Each target works in BUILD_DIR/fuzz-work/<target>/: corpus/ (what it found,
# kept between runs), crashes/ (the inputs that failed; the run before's are
# moved to crashes.previous/) and log.txt. Nothing is written into the tree.
# Each target first replays the inputs of fuzz/regressions/<target>/ (faults
# the fuzzers found once, mended since). With FUZZ_KEEP_GOING=1 each target
# runs in libFuzzer's fork mode and goes on after a failure, so one run
# collects every failing input of its time; it still fails.
set -uo pipefail

build=${1:?usage: run-smoke.sh BUILD_DIR [SECONDS] [PARALLEL] [TARGET...]}
seconds=${2:-20}
parallel=${3:-1}
shift $(( $# < 3 ? $# : 3 ))
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(json_parse saved_record scene_file prefab_file asset_file input_replay)

declare -A dict=([json_parse]=json [saved_record]=record [scene_file]=content [prefab_file]=content
                 [asset_file]=content [input_replay]=input)

# libFuzzer looks for leaks after every input that left memory allocated; the
# first report of undefined behaviour stops the target.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

keep_going=()
[ "${FUZZ_KEEP_GOING:-0}" = 1 ] && keep_going=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)

# The first report line of each failing input of a target, run alone.
causes() {
    local t=$1 f
    for f in $(ls -1t "$build/fuzz-work/$t/crashes" | head -50); do
        timeout 30 "$build/fuzz/fuzz_$t" -timeout=10 -rss_limit_mb=2048 "$build/fuzz-work/$t/crashes/$f" 2>&1 |
            grep -m1 -E 'fuzz check failed|runtime error|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)' |
            sed -E 's/^==[0-9]+== ?//; s/ on address 0x[0-9a-f]+.*//; s/[0-9.e+-]+ is outside/N is outside/'
    done
}

# Runs one target's regressions, then fuzzes it for its time.
run_one() {
    local t=$1 work=$build/fuzz-work/$1 regressions=()
    # The failing inputs of the run before stay in crashes.previous/.
    if [ -d "$work/crashes" ]; then
        rm -rf "$work/crashes.previous"
        mv "$work/crashes" "$work/crashes.previous"
    fi
    mkdir -p "$work/corpus" "$work/crashes"
    : >"$work/log.txt"
    [ -d "$here/regressions/$t" ] && regressions=("$here/regressions/$t"/*)
    if [ ${#regressions[@]} -gt 0 ]; then
        "$build/fuzz/fuzz_$t" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/crashes/" \
            "${regressions[@]}" >>"$work/log.txt" 2>&1 || return 1
    fi
    "$build/fuzz/fuzz_$t" "$work/corpus" "$here/corpus/$t" "${keep_going[@]}" \
        -dict="$here/dict/${dict[$t]}.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -print_funcs=0 -artifact_prefix="$work/crashes/" \
        >>"$work/log.txt" 2>&1
    # Fork mode exits 0 after failures it went past: its crashes/ tells.
    [ -z "$(ls -A "$work/crashes")" ]
}

# Executions: the final statistics of each run, or in fork mode the last
# progress line.
executions() {
    local n
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$1" | awk '{s += $1} END {print s + 0}')
    [ "$n" = 0 ] && n=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$1" | tail -1)
    echo "${n:-0}"
}

for t in "${targets[@]}"; do
    [ -n "${dict[$t]:-}" ] || { echo "unknown fuzz target '$t'" >&2; exit 2; }
    [ -x "$build/fuzz/fuzz_$t" ] || { echo "no fuzz target $build/fuzz/fuzz_$t (run make fuzz)" >&2; exit 2; }
done

echo "Fuzzing ${#targets[@]} targets for ${seconds} s each (${parallel} at a time)"
declare -A pids
for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
    run_one "$t" &
    pids[$t]=$!
done

failed=0 total=0
for t in "${targets[@]}"; do
    wait "${pids[$t]}"
    rc=$?
    log=$build/fuzz-work/$t/log.txt
    runs=$(executions "$log")
    total=$((total + runs))
    if [ $rc -eq 0 ]; then
        printf '  %-14s ok      %10s executions\n' "$t" "$runs"
    else
        failed=1
        printf '  %-14s FAILED  %10s executions; inputs and log in %s\n' "$t" "$runs" "$build/fuzz-work/$t"
        causes "$t" | sort | uniq -c | sort -rn | sed 's/^/    /'
        ls -1t "$build/fuzz-work/$t/crashes" | head -3 | sed "s|^|      $build/fuzz-work/$t/crashes/|"
    fi
done
echo "  total          $total executions"
exit $failed
