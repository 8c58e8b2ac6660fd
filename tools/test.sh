#!/usr/bin/env bash
# Sets up and builds if needed, then runs every test (unit, gl and e2e).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --test
jobs=$(nproc); [ "$jobs" -le 4 ] || jobs=4   # the e2e tests run alone; the rest share the cores
ctest --test-dir build --output-on-failure -j"$jobs" "$@"
