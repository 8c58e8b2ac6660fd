# The whole game from a pad alone: Back gives the menu bar to the pad, the D-pad walks it, A
# chooses and B closes, so View High Scores, New Game, Sound, Room and Exit are all reached;
# the left stick moves the cursor like the D-pad, B flips like A, and a joystick SDL has no
# mapping for plays with the generic one and is told about once.
source "$(dirname "$0")/xvfb_session.sh"

COLUMN=300x330+200+130   # the column in front of the camera
SCENE=700x570+0+30
BANNER=300x140+200+220
WALL=150x200+0+150       # the room's left wall
POPUP=150x70+30+22

e2e_start_x
e2e_launch_with_pad
sleep 0.5
e2e_shot welcome

note "Back, right, down to View High Scores, A: the table is shown"
pad back
e2e_shot bar_armed
lit=$(e2e_changed welcome bar_armed 40x18+0+0)
[ "$lit" -gt 50 ] || fail "Back did not give the bar the keyboard ($lit pixels changed)"
pad dpright dpdown
e2e_shot game_open
opened=$(e2e_changed welcome game_open 150x100+30+22)
[ "$opened" -gt 1500 ] || fail "the D-pad did not open the Game menu ($opened pixels changed)"
pad dpdown dpdown dpdown dpdown a
shown=$(e2e_changed_within 10 50001 welcome scores $SCENE)
[ "$shown" -gt 50000 ] || fail "View High Scores was not chosen ($shown pixels changed)"

note "B closes an open menu and nothing is chosen"
pad back dpdown
e2e_shot file_open
pad b
e2e_shot file_closed
closed=$(e2e_changed file_open file_closed $POPUP)
[ "$closed" -gt 1500 ] || fail "B did not close the menu ($closed pixels changed)"

note "Back, down, down to New Game, A: a game starts"
pad back dpdown dpdown a
sleep 0.5
e2e_shot climb1
e2e_climbs climb1 climb2 "New Game was not chosen"

note "the left stick turns the column like the D-pad"
e2e_turns "the stick" $COLUMN pad "leftx 32767" "leftx 0"

note "B flips with the switch sound"
loud=$(e2e_peak_during 1 pad b)
[ "$loud" -gt 1000 ] || fail "no flip sound after B (peak $loud)"

note "Game menu, Sound: the flip is silent after"
pad back dpright dpdown dpdown dpdown a
quiet=$(e2e_peak_during 1 pad a)
[ "$quiet" -lt 100 ] || fail "Sound was not switched off from the pad (peak $quiet)"

note "Game menu, Room: the scenery goes"
e2e_shot room_on
pad back dpright dpdown dpdown dpdown dpdown a
wall=$(e2e_changed_within 10 5001 room_on room_off $WALL)
[ "$wall" -gt 5000 ] || fail "Room was not switched from the pad ($wall pixels changed)"

note "a plain joystick plays with the generic mapping, told once on stderr"
pad detach "attach joystick"
sleep 0.5
e2e_shot joy1
pad button9   # Start: pauses
hidden=$(e2e_changed_within 10 20001 joy1 joy2 $COLUMN)
[ "$hidden" -gt 20000 ] || fail "the joystick's Start did not pause ($hidden pixels changed)"
pad button9 detach "attach joystick"
[ "$(grep -c 'has no known layout' "$E2E_TMP/game.err")" -eq 1 ] \
    || fail "the joystick was not told about exactly once: $(cat "$E2E_TMP/game.err")"

note "File, Exit from the joystick, its stick walking the menu: the game ends"
sleep 0.5
down="lefty 32767"
centre="lefty 0"
pad button8 "$down" "$centre" "$down" "$centre" "$down" "$centre" button0
e2e_wait_exit 5
status=$E2E_EXIT_STATUS
[ "$status" -eq 0 ] || fail "Exit from the pad ended with status $status"

note "pass"
