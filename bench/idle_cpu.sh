#!/usr/bin/env bash
# CPU time and memory of a program idling in a private Xvfb for 10 s after a 2 s warm-up:
#   bash bench/idle_cpu.sh build/spindrel                  # the welcome screen
#   bash bench/idle_cpu.sh build/bench/baseline_window     # an empty GL window, for contrast
# "main thread" is the event loop with the game's GL calls; the rest is Mesa's rasteriser
# threads and the audio thread.
source "$(dirname "$0")/../tests/e2e/xvfb_session.sh"

ticks() { awk '{ print $14 + $15 }' "$1"; }

e2e_start_x
e2e_launch
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || fail "the program did not start"
all0=$(ticks "/proc/$GAME_PID/stat")
main0=$(ticks "/proc/$GAME_PID/task/$GAME_PID/stat")
sleep 10
all1=$(ticks "/proc/$GAME_PID/stat")
main1=$(ticks "/proc/$GAME_PID/task/$GAME_PID/stat")
rss=$(awk '/VmRSS/ { print $2 }' "/proc/$GAME_PID/status")
awk -v all=$(( all1 - all0 )) -v main=$(( main1 - main0 )) -v hz="$(getconf CLK_TCK)" \
    -v rss="$rss" 'BEGIN {
    printf "CPU %.2f s in 10 s (%.1f%% of a core), main thread %.2f s, resident %.1f MiB\n",
           all / hz, 10 * all / hz, main / hz, rss / 1024 }'
