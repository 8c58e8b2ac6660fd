# The Options dialog, from the keyboard alone and from the pad alone: opened by Alt+G and O,
# Left's key changed to Q and kept by OK, then played with (Q turns the column, the left
# arrow does not); a key in use refused with its line; keys pressed in the dialog do not
# reach the game, which plays on behind it; the volume set to 50 % and measured; opened by
# Back and the D-pad, a pad button taken by another action and played with; and the
# defaults written back by Defaults and OK.
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/name_box.sh"
source "$(dirname "$0")/colours.sh"

settings="$E2E_TMP/config/spindrel/settings.ini"
COLUMN=300x330+200+130   # the column in front of the camera
SCENE=700x570+0+30
MESSAGE=560x14+30+420    # the dialog's line that says why a key was refused

dialog_up() {
    for _ in $(seq 20); do
        box_up && return 0
        sleep 0.2
    done
    fail "the Options dialog did not open"
}
dialog_gone() {
    for _ in $(seq 20); do
        box_gone && return 0
        sleep 0.2
    done
    fail "the Options dialog did not close"
}
in_file() { grep -qx "$1" "$settings" || fail "settings.ini lacks $1: $(cat "$settings" 2>&1)"; }

e2e_start_x
e2e_launch_with_pad
sleep 0.5
e2e_keys F2
sleep 1

note "opened from the keyboard while a game is played; what is pressed in it stays there"
e2e_shot before_dialog
xdotool key --delay 150 alt+g o
dialog_up
e2e_shot dialog_open
xdotool key --delay 150 p F2 shift
# A row takes 33 s at level 1: long enough open, the rise behind the dialog shows.
sleep 8
note "Left's key becomes Q; the left arrow on Flip's is refused with its line"
xdotool key --delay 150 Return q Down Down Down Down Return Down
sleep 0.5
e2e_shot refused
[ "$(e2e_changed dialog_open refused $MESSAGE)" -gt 100 ] || fail "no line for a key in use"
xdotool key --delay 150 Escape
sleep 0.3
# Up from Flip's key: Down, Up, Right, Left; then round to OK at the bottom.
xdotool key --delay 150 Up Up Up Up Up Up Return
dialog_gone
in_file key_left=20
grep -q '^key_flip=44$' "$settings" || fail "the refused key was kept"
e2e_shot after_dialog
before=$(column_top before_dialog)
after=$(column_top after_dialog)
note "the column's top at row $before before the dialog, $after after it"
[ "$after" -gt 0 ] || fail "the column is hidden after the dialog: P reached the game"
[ "$after" -lt $(( before - 8 )) ] ||
    fail "the column did not rise behind the dialog, or F2 reached the game ($before, then $after)"

note "Q turns the column now, the left arrow does not"
e2e_shot still1
sleep 0.6
e2e_shot still2
xdotool key Left
sleep 0.6
e2e_shot after_left
drift=$(e2e_changed still1 still2 $COLUMN)
left=$(e2e_changed still2 after_left $COLUMN)
note "column changed by $drift on its own and $left with the left arrow"
[ "$left" -lt $(( drift * 2 + 3000 )) ] || fail "the left arrow still turns the column"
e2e_turns Q $COLUMN xdotool key q

note "the volume at 50 %: the flip's sound at half its peak"
# A flip may make a line, whose explosion is louder: the quietest of three flips is the flip.
flip_peak() {
    local least=99999 p
    for _ in 1 2 3; do
        p=$(e2e_peak_during 1 xdotool key space)
        [ "$p" -lt "$least" ] && least=$p
    done
    echo "$least"
}
full=$(flip_peak)
xdotool key --delay 150 alt+g o
dialog_up
for _ in 1 2 3 4 5; do e2e_click 478 102; done
e2e_click 450 468
dialog_gone
in_file volume=50
half=$(flip_peak)
note "flip peak $full at full volume, $half at 50 %"
[ "$full" -gt 2000 ] || fail "the flip was not heard ($full)"
[ "$half" -eq $(( full / 2 )) ] || fail "at 50 % the flip's peak is $half, not half of $full"

note "opened from the pad: B, the flip's spare, becomes the tilt towards you"
pad back dpright dpdown dpdown dpdown dpdown dpdown dpdown dpdown dpdown a
dialog_up
pad dpright dpdown dpdown dpdown dpdown dpdown dpdown a b start
dialog_gone
in_file pad_tilt_up=6
e2e_shot level
pad b
sleep 0.5
e2e_shot tilted
tilt=$(e2e_changed level tilted $SCENE)
[ "$tilt" -gt 50000 ] || fail "B did not tilt the view ($tilt pixels changed)"
loud=$(e2e_peak_during 1 pad a)
[ "$loud" -gt 1000 ] || fail "A no longer flips (peak $loud)"

note "Defaults and OK write the defaults back"
xdotool key --delay 150 alt+g o
dialog_up
e2e_click 80 468
e2e_click 450 468
dialog_gone
in_file key_left=80
in_file pad_tilt_up=10
in_file volume=100
echo PASS
