#!/usr/bin/env bash
# Sets up and builds if needed, then runs every test (unit, gl and e2e).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --test
jobs=$(nproc); [ "$jobs" -le 4 ] || jobs=4   # the e2e tests run alone; the rest share the cores
# -C reliability: also the sanitized soak, fault and fuzz tests in their own clang tree.
ctest --test-dir build -C reliability --output-on-failure -j"$jobs" "$@"
