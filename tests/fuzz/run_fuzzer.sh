#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time from the committed seeds; new inputs go to a
# fresh work folder, never into the source tree.
# Usage: run_fuzzer.sh <fuzzer> <seed folder> <work folder> <seconds>
set -euo pipefail
fuzzer=$1
seeds=$2
work=$3
seconds=$4
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"
