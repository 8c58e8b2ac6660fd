#!/usr/bin/env bash
# Every benchmark of the game, each figure printed beside its budget: the frame and the rules
# (Google Benchmark, offscreen), the game's own states beside the empty window, then the game
# beside its peers (crack-attack, blockattack, when installed), every row the median of three
# runs taken in turn and printed with how busy the measured cores were. The measured cores
# are the least busy ones at the start unless BENCH_CORES is set (BENCH_SIDE_CORES for Xvfb
# and the harness, BENCH_THREADS rasteriser threads, 3 unless set; BENCH_DISPLAYS, 400-449).
# About 85 minutes; BENCH_QUICK=1 (or --quick) plays 20 s runs and 1-minute memory runs
# without blockattack, about 12 minutes. BENCH_BEFORE=folder plays another build of the game
# (its spindrel and bench/baseline_window) in turn beside this one. Builds first if needed.
#   bench/run_all.sh [--quick] [build folder]
# Exit status 1 when a figure is over its budget or a game was not in play at a check.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=${BENCH_QUICK:-}
if [ "${1:-}" = "--quick" ]; then
    quick=1
    shift
fi
build=${1:-build}
if [ ! -x "$build/bench/frame_bench" ] || [ ! -x "$build/spindrel" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j6
fi
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "needs $tool (tools/setup.sh --test installs it)" >&2; exit 2; }
done
threads=${BENCH_THREADS:-3}
read -r cores side < <(python3 - "${BENCH_CORES:-auto}" "${BENCH_SIDE_CORES:-}" <<'PY'
import sys
sys.path.insert(0, "bench")
from xsession import cpu_text, pick_cores
c, s = pick_cores(sys.argv[1], sys.argv[2] or None)
print(cpu_text(c), cpu_text(s))
PY
)
export BENCH_CORES=$cores BENCH_SIDE_CORES=$side
before=()
if [ -n "${BENCH_BEFORE:-}" ]; then
    before=(--before "$BENCH_BEFORE")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${BENCH_SHOTS:-$build/bench/shots}
status=0
started=$(date +%s)

if [ -n "$quick" ]; then
    play=(--seconds 20) idle=(--idle-seconds 5) memory=(--memory-minutes 1 --no-blockattack)
else
    play=(--seconds 60) idle=(--idle-seconds 10) memory=(--memory-minutes 10)
fi
echo "== $(uptime)"
echo "== measured cores $cores, Xvfb and the harness on $side, LP_NUM_THREADS=$threads"
echo "== frame and rules (offscreen, 700 x 581, Mesa's software renderer)"
LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=$threads taskset -c "$cores" \
    "$build/bench/frame_bench" --benchmark_format=json >"$work/frame.json" 2>/dev/null
taskset -c "$cores" "$build/bench/rules_bench" --benchmark_format=json >"$work/rules.json" 2>/dev/null
bench/gbench_report.py "$work/frame.json" "$work/rules.json" || status=1

echo "== the game's own states under Xvfb, beside the empty window"
bench/process_bench.py --build "$build" --threads "$threads" "${play[@]}" "${idle[@]}" \
    "${before[@]}" --shots "$shots" || status=1

echo "== beside the peers (screenshots of the checks in $shots)"
bench/peer_bench.py --build "$build" --threads "$threads" "${play[@]}" "${idle[@]}" \
    "${memory[@]}" "${before[@]}" --shots "$shots" || status=1
echo "== $(uptime); $(( ($(date +%s) - started) / 60 )) minutes"
exit "$status"
