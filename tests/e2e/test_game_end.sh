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
column_up() { e2e_shot fresh; fresh=$(column_top fresh); [ "$fresh" -gt 0 ]; }
e2e_until 10 column_up || fail "no column on a fresh board"

note "two rows called up, then Shift and F2 at once"
# A row is some 45 window rows high here. Shift is pressed again if the column has not climbed
# most of a row within 5 s: a Shift while a row is still coming is ignored, and a slow machine
# takes longer to bring one.
top_above() { e2e_shot raised; last_top=$(column_top raised); [ "$last_top" -lt "$1" ]; }
raise_above() {
    for _ in 1 2 3; do
        e2e_keys shift
        e2e_until 5 top_above "$1" && return 0
    done
    return 1
}
last_top=$fresh
raise_above $((fresh - 30)) || fail "Shift did not raise the column ($fresh, then $last_top)"
first=$last_top
raise_above $((first - 30)) || fail "a second Shift did not raise the column ($first, then $last_top)"
raised=$last_top
xdotool key --delay 10 shift F2
# The row called with F2 would rise within eleven ticks; 1.5 s is over forty. Then the fresh
# board is awaited, in case F2 itself came late.
sleep 1.5
fresh_height() {
    e2e_shot next
    next=$(column_top next)
    [ "$next" -ge $((fresh - 4)) ] && [ "$next" -le $((fresh + 4)) ]
}
e2e_until 10 fresh_height ||
    fail "the next game's board is not a fresh one's height ($next against $fresh)"
note "column top: fresh $fresh, raised $raised, next game $next"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game is no longer running"
echo "PASS"
