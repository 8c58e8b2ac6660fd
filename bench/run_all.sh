#!/usr/bin/env bash
# Every benchmark of the game, each figure printed beside its budget: the frame and the rules
# (Google Benchmark, offscreen), then start-up, idle, the real frame and a long session of
# random play under a private Xvfb, then the genre's peers if they are installed, with the
# budgets set against them. Every program runs on the same cores with the same number of
# llvmpipe rasteriser threads (BENCH_CORES, BENCH_THREADS; 0-2 and 3 unless set). About 22
# minutes; --quick plays 2 minutes instead of 10 and skips the peers. Builds first if needed.
#   bench/run_all.sh [--quick] [build folder]
# Exit status 1 when a figure is over its budget. Quiet machines give steadier figures:
# `uptime` is printed first so a busy run shows as one.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=""
if [ "${1:-}" = "--quick" ]; then
    quick=1
    shift
fi
build=${1:-build}
if [ ! -x "$build/bench/frame_bench" ] || [ ! -x "$build/spindrel" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j6
fi
cores=${BENCH_CORES:-0-2}
threads=${BENCH_THREADS:-3}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool (tools/setup.sh --test installs it)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${BENCH_SHOTS:-$build/bench/peer-shots}
status=0

echo "== $(uptime)"
echo "== every program pinned to cores $cores with taskset, LP_NUM_THREADS=$threads"
echo "== frame and rules (offscreen, 700 x 581, Mesa's software renderer)"
LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=$threads taskset -c "$cores" \
    "$build/bench/frame_bench" --benchmark_format=json >"$work/frame.json" 2>/dev/null
taskset -c "$cores" "$build/bench/rules_bench" --benchmark_format=json >"$work/rules.json" 2>/dev/null
bench/gbench_report.py "$work/frame.json" "$work/rules.json" || status=1

echo "== the whole process under Xvfb"
minutes=10
[ -n "$quick" ] && minutes=2
bench/process_bench.py --build "$build" --minutes "$minutes" --cores "$cores" \
    --threads "$threads" || status=1

if [ -z "$quick" ]; then
    echo "== beside the peers (same display, renderer, cores and threads; screenshots in $shots)"
    bench/peer_bench.py --build "$build" --cores "$cores" --threads "$threads" \
        --shots "$shots" || status=1
fi
exit "$status"
