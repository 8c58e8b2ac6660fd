# Playing with a game controller: a pad plugged in after the start works at once, Start
# begins a game, pauses and resumes it, the D-pad turns the column, A flips with its sound,
# a trigger tilts the view, and buttons do not reach the game through an open menu (B closes
# it). The pad is SDL's virtual controller, plugged in and worked through the game's test hook.
source "$(dirname "$0")/xvfb_session.sh"

COLUMN=300x330+200+130   # the column in front of the camera
BANNER=300x140+200+220   # the welcome and pause banners' text
SCENE=700x570+0+30       # everything under the menu bar
POPUP=150x70+30+22       # the Game pop-up's first rows

checked() { above 0.35 "$(e2e_darkest "$1" "20x12+36+$(( $(popup_row_y "$2") - 6 ))")"; }
PAUSE_ROW=0

e2e_start_x
: >"$PAD"
e2e_launch SPINDREL_VIRTUAL_PAD="$PAD"
e2e_wait_window
sleep 0.5
e2e_shot welcome

note "a pad plugged in while the game runs: Start begins a game, the column climbs"
pad attach
sleep 0.5
pad start
gone=$(e2e_changed_within 10 15001 welcome climb1 $BANNER)
[ "$gone" -gt 15000 ] || fail "the welcome banner is still up after Start ($gone pixels changed)"
e2e_climbs climb1 climb2 "the column did not climb after Start"
note "column pixels changed: $E2E_CLIMBED"

note "D-pad right turns the column far more than it climbs meanwhile"
e2e_turns "D-pad right" $COLUMN pad dpright

note "A flips with the switch sound"
quiet=$(e2e_peak_during 1)
loud=$(e2e_peak_during 1 pad a)
note "sound peak $quiet before A, $loud after"
[ "$quiet" -lt 100 ] || fail "sound before A was pressed (peak $quiet)"
[ "$loud" -gt 1000 ] || fail "no flip sound after A (peak $loud)"

note "the left trigger tilts the view"
e2e_shot level
pad lefttrigger
tilt=$(e2e_changed_within 10 50001 level tilted $SCENE)
[ "$tilt" -gt 50000 ] || fail "the left trigger did not tilt the view ($tilt pixels changed)"

note "Start pauses (column hidden), Start again resumes"
e2e_shot playing
pad start
hidden=$(e2e_changed_within 10 20001 playing paused $COLUMN)
[ "$hidden" -gt 20000 ] || fail "Start did not pause ($hidden pixels changed)"
pad start
back=$(e2e_same_within 10 $(( hidden / 4 - 1 )) playing resumed $COLUMN)
[ "$back" -lt $(( hidden / 4 )) ] || fail "Start did not resume ($back vs $hidden)"

note "Start with the Game menu open does not pause; B closes the menu"
# The ceiling behind the pop-up is as light as the pop-up itself: the closed menu is told
# by the picture coming back as it was before the menu opened.
e2e_shot menu_before
e2e_click "$GAME_X" "$BAR_Y"
e2e_shot menu_open
pad start b
e2e_shot menu_closed
opened=$(e2e_changed menu_before menu_open $POPUP)
left=$(e2e_changed menu_before menu_closed $POPUP)
[ "$opened" -gt 500 ] || fail "the Game menu did not open ($opened pixels changed)"
[ "$left" -lt $(( opened / 4 )) ] || fail "B did not close the menu ($left of $opened pixels still differ)"
e2e_click "$GAME_X" "$BAR_Y"
e2e_shot menu_again
e2e_keys Escape
checked menu_again $PAUSE_ROW && fail "Start reached the game through an open menu"

note "unplugged and plugged in again, the pad still plays"
pad detach attach
sleep 0.5
e2e_shot replugged1
pad start
hidden=$(e2e_changed_within 10 20001 replugged1 replugged2 $COLUMN)
[ "$hidden" -gt 20000 ] || fail "Start did nothing after plugging the pad in again ($hidden)"
grep -i 'virtual pad\|controller' "$E2E_TMP/game.err" && fail "the pad hook complained"

note "pass"
