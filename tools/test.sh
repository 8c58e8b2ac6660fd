#!/usr/bin/env bash
# Sets up and builds if needed, then runs every test (unit, gl and e2e).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --test
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
