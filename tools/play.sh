#!/usr/bin/env bash
# Sets up and builds the game alone if needed (into build-play/), then plays it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
exec build-play/spindrel "$@"
