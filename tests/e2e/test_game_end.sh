#!/usr/bin/env bash
# A row called up with Shift just before F2 ends the game must not rise into the next board:
# the new game starts as high as any fresh one.
# Usage: bash test_game_end.sh path/to/spindrel
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"

e2e_start_x
e2e_launch
e2e_wait_window
sleep 1
xdotool key F2
sleep 1.5
e2e_shot fresh
fresh=$(column_top fresh)
[ "$fresh" -gt 0 ] || fail "no column on a fresh board"

note "two rows called up, then Shift and F2 at once"
for _ in 1 2; do
    xdotool key shift
    sleep 0.8
done
e2e_shot raised
raised=$(column_top raised)
[ "$raised" -lt $((fresh - 10)) ] || fail "Shift did not raise the column ($fresh, then $raised)"
xdotool key --delay 10 shift F2
sleep 1.5
e2e_shot next
next=$(column_top next)
note "column top: fresh $fresh, raised $raised, next game $next"
[ "$next" -ge $((fresh - 4)) ] && [ "$next" -le $((fresh + 4)) ] ||
    fail "the next game's board is not a fresh one's height ($next against $fresh)"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game is no longer running"
echo "PASS"
