#!/usr/bin/env bash
# Regenerates the game's bitmaps, sounds, icon and the contact sheet into the repository
# (or into the folder given as the first argument). Needs Debian's python3 with numpy and
# PIL, and the DejaVu fonts; the build itself needs none of them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root}"
exec /usr/bin/python3 "$root/tools/art/make_art.py" --out "$out"
