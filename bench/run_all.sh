#!/usr/bin/env bash
# Every benchmark of the game, each figure printed beside its budget: the frame and the rules
# (Google Benchmark, offscreen), then start-up, idle and a long session of random play under
# a private Xvfb, then the genre's peers if they are installed. About 16 minutes; --quick
# plays 2 minutes instead of 10 and skips the peers. Builds first if needed.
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
    cmake --build "$build" -j2
fi
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool (tools/setup.sh --test installs it)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

echo "== $(uptime)"
echo "== frame and rules (offscreen, 700 x 581, Mesa's software renderer)"
LIBGL_ALWAYS_SOFTWARE=1 "$build/bench/frame_bench" --benchmark_format=json >"$work/frame.json" 2>/dev/null
"$build/bench/rules_bench" --benchmark_format=json >"$work/rules.json" 2>/dev/null
bench/gbench_report.py "$work/frame.json" "$work/rules.json" || status=1

echo "== the whole process under Xvfb"
minutes=10
[ -n "$quick" ] && minutes=2
bench/process_bench.py --build "$build" --minutes "$minutes" || status=1

if [ -z "$quick" ]; then
    echo "== beside the peers (same display, same renderer)"
    bench/peer_bench.py --build "$build"
fi
exit "$status"
