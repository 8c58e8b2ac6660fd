#!/usr/bin/python3
# Prints the Google Benchmark figures that carry a budget, each beside its budget, from the
# JSON that frame_bench and rules_bench write (--benchmark_format=json).
#   gbench_report.py frame.json rules.json ; exit status 1 when a figure is over budget.
import json
import statistics
import sys

# benchmark name: (what is shown, the counter or time read, budget, unit)
BUDGETS = {
    "BM_Frame": [("full frame, median", "median_ms", 4.0, "ms"),
                 ("full frame, 99th percentile", "p99_ms", 8.0, "ms")],
    "BM_FrameRoom0": [("full frame in room 0, median", "median_ms", 4.0, "ms"),
                      ("full frame in room 0, 99th percentile", "p99_ms", 8.0, "ms")],
    "BM_FramePlainRoom": [("full frame without scenery, median", "median_ms", None, "ms")],
    "BM_FrameWelcome": [("welcome frame as drawn (the banner's box), median", "median_ms", None, "ms")],
    "BM_FrameWelcomeWhole": [("  the same drawn whole, median", "median_ms", None, "ms")],
    "BM_TickCascade": [("Column::tick with a cascade, mean of a cascade", "real_time", 20.0, "µs"),
                       ("  the dearest tick of that cascade", "dearest_us", None, "µs")],
    "BM_FindMatches": [("findMatches, full column", "real_time", 20.0, "µs")],
    "BM_ApplyGravity": [("applyGravity, full column", "real_time", 20.0, "µs")],
    "BM_ApplyGravityAfterLine": [("applyGravity, full column with a line gone", "real_time", 20.0, "µs")],
}


def main():
    runs = {}
    for path in sys.argv[1:]:
        with open(path) as f:
            data = json.load(f)
            if "renderer" in data["context"]:
                c = data["context"]
                print(f"renderer: {c['renderer']}; {c.get('num_cpus')} CPUs at "
                      f"{c.get('mhz_per_cpu')} MHz; load {' '.join(f'{x:.2f}' for x in c.get('load_avg', []))}")
            for b in data["benchmarks"]:
                # Each repetition, or where only aggregates are kept, their median.
                wanted = b.get("run_type") == "iteration" or b.get("aggregate_name") == "median"
                if not wanted or b.get("error_occurred"):
                    continue
                runs.setdefault(b["run_name"].split("/")[0], []).append(b)
    over = False
    for name, figures in BUDGETS.items():
        for shown, key, budget, unit in figures:
            values = [b[key] for b in runs.get(name, []) if key in b]
            if not values:
                print(f"{shown:<48} {'not run':>12}")
                continue
            value = statistics.median(values)
            spread = f"runs {min(values):.2f}–{max(values):.2f}" if len(values) > 1 else ""
            verdict = ""
            if budget is not None:
                verdict = "  ok" if value <= budget else "  OVER BUDGET"
                over |= value > budget
            budget_text = f"(budget {budget:g} {unit})" if budget is not None else ""
            print(f"{shown:<48} {value:9.2f} {unit:<3} {budget_text}{verdict}  {spread}")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
