# Held keys: an arrow held for seconds turns the view no further than the cursor went, so the
# view stops as the key is let go; Shift held alone keeps calling up rows until the game is
# over, as on Windows; another key pressed while Shift is held ends its repeat, as the
# desktop's own repeat does.
source "$(dirname "$0")/xvfb_session.sh"

# Five entries of 99999 points: a game ended here opens no name dialog.
full_table() {
    local folder="$E2E_TMP/data/Quillon/Spindrel"
    mkdir -p "$folder"
    for _ in 1 2 3 4 5; do printf 'BEST\0\0\0\0\0\0\0\0\x9f\x86\x01\x00'; done >"$folder/highscores"
}

# Is Pause greyed in the Game menu, that is, is no game being played?
pause_greyed() {
    e2e_click "$GAME_X" "$BAR_Y"
    e2e_shot "$1"
    e2e_keys Escape Escape
    above "$(e2e_darkest "$1" "40x12+62+$(( $(popup_row_y 0) - 6 ))")" 0.3
}

e2e_start_x
full_table
e2e_launch
e2e_wait_window
sleep 0.5
e2e_keys F2
pause_greyed playing && fail "F2 did not start a game"

# The walls left and right of the column, and the floor under it, change only as the view turns.
walls_changed() {
    local total=0 region
    for region in 120x400+0+60 120x400+580+60 700x120+0+470; do
        total=$(( total + $(e2e_changed "$1" "$2" "$region") ))
    done
    echo "$total"
}

note "Left held 4 s, then let go and paused: the view has stopped turning"
e2e_keys p
e2e_shot before_hold
e2e_keys p
xdotool keydown Left
sleep 4
xdotool keyup Left
e2e_keys p   # paused, nothing but the view and the banner move
e2e_shot let_go
[ "$(walls_changed before_hold let_go)" -gt 1000 ] || fail "holding Left did not turn the view"
sleep 0.7
e2e_shot later
turned=$(walls_changed let_go later)
[ "$turned" -eq 0 ] || fail "the view still turns after Left was let go ($turned pixels changed)"
e2e_keys p

note "Shift held, then Right pressed once: the rows stop coming"
xdotool keydown shift
sleep 0.2
xdotool key Right
sleep 4
xdotool keyup shift
sleep 0.3
pause_greyed after_right && fail "Shift kept repeating after Right went down: the game is over"

note "Shift held alone: the rows keep coming until the game is over"
xdotool keydown shift
sleep 5
xdotool keyup shift
sleep 0.5
pause_greyed after_shift || fail "holding Shift alone did not call up rows until the game ended"

note "pass"
