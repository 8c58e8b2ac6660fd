# Playing from the keyboard: F2 starts a game whose column climbs, P pauses and resumes, S
# silences the flip, R switches the scenery, and the Game menu greys and checks Pause as the
# state says. Keys pressed while a menu is open do not reach the game.
source "$(dirname "$0")/xvfb_session.sh"

COLUMN=300x330+200+130   # the column in front of the camera
WALL=150x200+0+150       # the room's left wall

# The Game pop-up's rows: is the item's check mark drawn, is its label greyed?
checked() { above 0.35 "$(e2e_darkest "$1" "20x12+36+$(( $(popup_row_y "$2") - 6 ))")"; }
greyed() { above "$(e2e_darkest "$1" "40x12+62+$(( $(popup_row_y "$2") - 6 ))")" 0.3; }
PAUSE_ROW=0
SOUND_ROW=1
ROOM_ROW=2

game_menu_shot() {
    e2e_click "$GAME_X" "$BAR_Y"
    e2e_shot "$1"
    # One Escape closes the menu and gives the keys back: the game takes the next F2.
    e2e_keys Escape
}

e2e_start_x
e2e_launch
e2e_wait_window
sleep 0.5

note "welcome: Pause greyed and unchecked, Sound and Room checked"
game_menu_shot menu_welcome
greyed menu_welcome $PAUSE_ROW || fail "Pause is not greyed before a game"
checked menu_welcome $PAUSE_ROW && fail "Pause is checked before a game"
checked menu_welcome $SOUND_ROW || fail "Sound is not checked at start"
checked menu_welcome $ROOM_ROW || fail "Room is not checked at start"

note "F2 while the Game menu is open does not start a game"
e2e_click "$GAME_X" "$BAR_Y"
e2e_keys F2 Escape
game_menu_shot menu_after_f2
greyed menu_after_f2 $PAUSE_ROW || fail "F2 reached the game through an open menu"

note "F2 starts a game; the column climbs"
e2e_keys F2
game_menu_shot menu_playing
greyed menu_playing $PAUSE_ROW && fail "Pause is greyed during a game"
checked menu_playing $PAUSE_ROW && fail "Pause is checked during a game"
e2e_shot climb1
e2e_climbs climb1 climb2 "the column did not climb"
note "column pixels changed: $E2E_CLIMBED"

note "P pauses: column hidden, Pause checked"
e2e_keys p
hidden=$(e2e_changed_within 10 20001 climb2 paused $COLUMN)
[ "$hidden" -gt 20000 ] || fail "pausing did not hide the column ($hidden pixels changed)"
game_menu_shot menu_paused
checked menu_paused $PAUSE_ROW || fail "Pause is not checked while paused"

note "P resumes: the column is back and climbs again"
e2e_keys p
back=$(e2e_same_within 10 $(( hidden / 4 - 1 )) climb2 resumed1 $COLUMN)
[ "$back" -lt $(( hidden / 4 )) ] || fail "the column did not come back ($back vs $hidden)"
e2e_climbs resumed1 resumed2 "the column did not climb after resuming"

note "S silences the flip sound, S again brings it back"
e2e_keys s
quiet=$(e2e_peak_during 1.2 e2e_keys space)
[ "$quiet" -lt 100 ] || fail "a flip was heard with the sound off (peak $quiet)"
game_menu_shot menu_silent
checked menu_silent $SOUND_ROW && fail "Sound is still checked after S"
e2e_keys s
loud=$(e2e_peak_during 1.2 e2e_keys space)
[ "$loud" -gt 1000 ] || fail "no flip sound with the sound on (peak $loud)"

note "R switches the room's scenery off and on"
e2e_shot scenery_on
e2e_keys r
sleep 0.3
e2e_shot scenery_off
e2e_keys r
sleep 0.3
e2e_shot scenery_back
on=$(e2e_mean scenery_on $WALL)
off=$(e2e_mean scenery_off $WALL)
again=$(e2e_mean scenery_back $WALL)
note "wall brightness on $on, off $off, on again $again"
above "$on" "$(awk -v v="$off" 'BEGIN { print v + 0.15 }')" || fail "R did not switch the scenery off"
above "$again" "$(awk -v v="$off" 'BEGIN { print v + 0.15 }')" || fail "R did not switch it back on"

note "pass"
