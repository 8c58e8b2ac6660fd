#!/usr/bin/env bash
# Installs the Debian packages a build needs (only those missing, with sudo when not root),
# then configures and builds.
#
#   tools/setup.sh          the game alone, test hooks off, into build-play/ (play.sh)
#   tools/setup.sh --test   the game, its tests and benchmarks, into build/ (test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libx11-dev libimgui-dev libstb-dev libfontconfig-dev libfreetype-dev fonts-liberation2
  libgl-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
)
if [ "${1:-}" = "--test" ]; then
  build=build
  options=(-DSPINDREL_TESTS=ON -DSPINDREL_BENCH=ON)
  # libFuzzer and the sanitizers' runtime come with the release's default clang.
  case "$(. /etc/os-release && echo "${VERSION_ID:-}")" in
    12) clang_major=14 ;;
    13) clang_major=19 ;;
    *) clang_major=$(apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9]*\)$/\1/p' | head -n1) ;;
  esac
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev
             xvfb xauth xdotool x11-utils imagemagick clang "libclang-rt-${clang_major:-14}-dev"
             desktop-file-utils appstream dpkg-dev file groff-base xfonts-base
             python3-numpy python3-pil fonts-dejavu-core x11-xkb-utils)
else
  # A player's build: what the game needs and nothing of the tests, so none of their
  # libraries is installed and the test hooks stay out of the executable.
  build=build-play
  options=(-DSPINDREL_TESTS=OFF -DSPINDREL_BENCH=OFF -DSPINDREL_TEST_HOOKS=OFF)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
