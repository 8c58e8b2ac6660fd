#!/usr/bin/env bash
# Tries the README's two commands on a fresh Debian 12 or 13 as a new player would: bootstraps
# a minimal system of that release into a folder of its own (mmdebstrap, from the package
# archive this machine uses), copies in a clean clone of the committed tree, and runs
# tools/play.sh (under a private Xvfb, until its window has been up a while) and then
# tools/test.sh inside it as root. Prints both results and a verdict; the exit status is 0 only
# when both passed. SPINDREL_TEST_DISPLAYS (the suite's X display range, 600-699 unless set)
# is passed in, and the player's Xvfb takes a free display of it, as the suite's servers do.
#
#   tools/test-on-debian.sh 12|13 [folder]
#
# The folder (default: a new one under /var/tmp) is removed afterwards unless KEEP=1 is set.
# Needs root and mmdebstrap.
set -uo pipefail

release=${1:-}
case "$release" in
  12) suite=bookworm ;;
  13) suite=trixie ;;
  *) echo "usage: $0 12|13 [folder]" >&2; exit 2 ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (it bootstraps and chroots)" >&2; exit 2; }
command -v mmdebstrap >/dev/null || { echo "$0: needs mmdebstrap (apt-get install mmdebstrap)" >&2; exit 2; }

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)
root=${2:-$(mktemp -d "/var/tmp/spindrel-debian$release.XXXXXX")}
mkdir -p "$root"
[ -z "$(ls -A "$root")" ] || { echo "$0: $root is not empty" >&2; exit 2; }
log="$root.log"

# The Debian mirror this machine already uses.
mirror=$(grep -hs -E '^(URIs:|deb) ' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
           /etc/apt/sources.list.d/*.list | grep -o 'https\?://[^ ]*/debian/\?$' | head -n1)
mirror=${MIRROR:-${mirror:-http://deb.debian.org/debian}}
security=${mirror%/debian*}/debian-security
security=${SECURITY_MIRROR:-$security}

cleanup() {
  if [ -z "${KEEP:-}" ]; then rm -rf --one-file-system "$root"; else echo "kept: $root"; fi
}
trap cleanup EXIT

echo "== Debian $release ($suite) in $root, commit ${commit:0:12}, log $log"
if ! mmdebstrap --variant=minbase --mode=root --quiet "$suite" "$root" \
     "deb $mirror $suite main" "deb $mirror $suite-updates main" \
     "deb $security $suite-security main" >"$log" 2>&1; then
  tail -n 20 "$log"
  echo "VERDICT: Debian $release: FAILED (the bootstrap did not finish)"
  exit 1
fi

# A clean clone of what is committed, nothing of the working tree's build or edits.
git clone --quiet --no-hardlinks "$repo" "$root/root/spindrel" &&
  git -C "$root/root/spindrel" checkout --quiet --detach "$commit" &&
  rm -rf "$root/root/spindrel/.git" || { echo "VERDICT: Debian $release: FAILED (clone)"; exit 1; }
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# Runs one shell command inside, with the kernel's file systems mounted in a private mount
# namespace so nothing stays mounted when it ends.
inside() {
  unshare --mount --propagation private -- bash -c '
    root=$1; shift
    mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" &&
      mount -t sysfs sysfs "$root/sys" && mount -t tmpfs tmpfs "$root/tmp" || exit 125
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
      SPINDREL_TEST_DISPLAYS="$SPINDREL_TEST_DISPLAYS" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      /bin/bash -c "cd /root/spindrel || exit 125; $*"' inside "$root" "$@"
}

# play.sh first, on the fresh system, as a new player runs it: it builds the game alone and
# must install none of the tests' packages; the game must come up and stay up, showing its
# window.
echo "== tools/play.sh"
# The chroot has a /tmp of its own but shares this machine's abstract X sockets, so a
# display number another server holds shows only as Xvfb failing to listen: the next one of
# the range is tried, and no number outside it.
export SPINDREL_TEST_DISPLAYS=${SPINDREL_TEST_DISPLAYS:-600-699}
[[ $SPINDREL_TEST_DISPLAYS =~ ^[0-9]{1,5}(-[0-9]{1,5})?$ ]] ||
  { echo "$0: SPINDREL_TEST_DISPLAYS=\"$SPINDREL_TEST_DISPLAYS\" is not a display number or a range such as 600-699" >&2; exit 2; }
inside 'apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends xvfb xauth xdotool x11-utils >/dev/null ||
          { echo "could not install Xvfb and xdotool to watch the game"; exit 1; }
        first=${SPINDREL_TEST_DISPLAYS%%-*}; last=${SPINDREL_TEST_DISPLAYS##*-}
        xvfb=
        for n in $(seq "$first" "$last"); do
          # -displayfd with a number given says only when this server listens: a client
          # could be answered by another server that holds the number.
          rm -f /tmp/display
          Xvfb ":$n" -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>/tmp/display >/tmp/xvfb.log 2>&1 &
          pid=$!
          for _ in $(seq 100); do
            kill -0 $pid 2>/dev/null || break
            [ -s /tmp/display ] && { xvfb=$pid; break; }
            sleep 0.1
          done
          [ -n "$xvfb" ] && break
          kill $pid 2>/dev/null; wait $pid 2>/dev/null
          grep -qE "already active|Cannot establish any listening sockets|Could not create server lock" /tmp/xvfb.log ||
            { echo "Xvfb :$n did not start: $(tail -n 5 /tmp/xvfb.log)"; exit 1; }
        done
        [ -n "$xvfb" ] || { echo "every display of $SPINDREL_TEST_DISPLAYS is taken; give a free range in SPINDREL_TEST_DISPLAYS"; exit 1; }
        export DISPLAY=:$n
        SDL_AUDIODRIVER=dummy tools/play.sh >/tmp/play.log 2>&1 & play=$!
        # It sets up and builds first; the window may take minutes on a slow machine.
        win=
        for _ in $(seq 1800); do
          win=$(xdotool search --name "^Spindrel!$" 2>/dev/null | head -n1)
          [ -n "$win" ] || ! kill -0 $play 2>/dev/null && break
          sleep 0.5
        done
        [ -n "$win" ] && sleep 10
        up=0; kill -0 $play 2>/dev/null && up=1
        kill $play 2>/dev/null; wait $play 2>/dev/null
        kill $xvfb 2>/dev/null || { echo "the X server went away: $(cat /tmp/xvfb.log)"; exit 1; }
        [ -n "$win" ] || { tail -n 20 /tmp/play.log; echo "play.sh showed no game window"; exit 1; }
        [ $up = 1 ] || { tail -n 20 /tmp/play.log; echo "play.sh ended early"; exit 1; }
        for p in libgtest-dev libgmock-dev libbenchmark-dev clang; do
          ! dpkg-query -W -f="\${Status}" $p 2>/dev/null | grep -q "ok installed" ||
            { echo "play.sh installed $p, a package of the tests"; exit 1; }
        done
        [ ! -e build ] || { echo "play.sh built into build/, the tests folder"; exit 1; }
        ! grep -qa SPINDREL_VIRTUAL_PAD build-play/spindrel ||
          { echo "the game play.sh built has the test hooks in"; exit 1; }
        echo "the game window was up for 10 s; no test package installed, no test hook built in"' \
  2>&1 | tee -a "$log" | tail -n 5
play_status=${PIPESTATUS[0]}

# Then test.sh in the same system, which sets up and builds its own tree beside the player's.
echo "== tools/test.sh"
inside 'tools/test.sh' 2>&1 | tee -a "$log" | tail -n 25
test_status=${PIPESTATUS[0]}

word() { [ "$1" -eq 0 ] && echo passed || echo "FAILED (status $1)"; }
echo "== Debian $release ($suite), commit ${commit:0:12}"
echo "tools/test.sh: $(word "$test_status")"
echo "tools/play.sh: $(word "$play_status")"
if [ "$test_status" -eq 0 ] && [ "$play_status" -eq 0 ]; then
  echo "VERDICT: Debian $release: PASS"
  exit 0
fi
echo "VERDICT: Debian $release: FAIL (full output in $log)"
exit 1
