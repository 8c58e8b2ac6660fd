#!/usr/bin/env bash
# Configures and builds the reliability tree beside the normal one: clang with
# AddressSanitizer, UBSan and libFuzzer instrumentation, only the soak, fault and fuzz targets.
# Usage: build_tree.sh <cmake> <source folder> <tree folder>
set -euo pipefail
cmake=$1
src=$2
tree=$3
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-2}
for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: tools/setup.sh --test installs it" >&2; exit 1; }
done
"$cmake" -S "$src" -B "$tree" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPINDREL_SANITIZE=ON -DSPINDREL_FUZZ=ON \
  -DSPINDREL_BENCH=OFF >/dev/null
"$cmake" --build "$tree" -j"$jobs" --target reliability_tests fuzz_high_score_record fuzz_name_entry
