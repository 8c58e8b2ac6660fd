# The name dialog takes every key press, at any pace a keyboard gives: letters typed the
# moment the box opens or the moment a message box over it closes, BackSpaces 5, 12 or 50 ms
# apart after a pause, and Return right after the typing keeps every letter typed. The box
# takes no more letters than the table keeps, and F11 and Alt+Enter still switch to the whole
# screen and back, the box centred on it. A player with only a gamepad enters a name
# too: the D-pad picks the letters and the places, B deletes, A confirms, and the name is
# checked as a typed one is.
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/name_box.sh"

RECORD="$E2E_TMP/data/Quillon/Spindrel/highscores"
PAD_GAP=0.12

# The name of entry $1 (0..4) of the record, trailing NULs dropped.
entry_name() { dd if="$RECORD" bs=1 skip=$(( $1 * 16 )) count=12 2>/dev/null | tr -d '\0'; }
record_sum() { [ -f "$RECORD" ] && sha1sum <"$RECORD" || echo none; }
# The table's entries, one "name score" a line, sorted; with no record, the game's own five
# empty ones.
entries() {
    local i
    [ -f "$RECORD" ] || { printf 'empty 0\n%.0s' 1 2 3 4 5; return 0; }
    for i in 0 1 2 3 4; do
        echo "$(entry_name "$i") $(od -An -t d4 -j $(( i * 16 + 12 )) -N 4 "$RECORD" | tr -d ' ')"
    done | sort
}
# Plays rounds of random moves and flips until a game ends (F2) with a score that enters the
# table; $1 seconds after F2 it runs the rest of the line, meant for the name dialog; stops
# once the record has changed. A round that scored nothing leaves the keys to the new game,
# where they do no harm.
play_until_entered() {
    local pause=$1 before round
    shift
    before=$(record_sum)
    for round in $(seq 15); do
        e2e_play_randomly 0.08
        xdotool key F2
        sleep "$pause"
        "$@"
        sleep 1
        [ "$(record_sum)" != "$before" ] && return 0
    done
    fail "no game entered the table in 15 rounds"
}

# Enters a name with the command given; the entry the table gained must bear the name $1.
expect_entered() {
    local want=$1 before added
    shift
    # Each score a full table keeps asks more of random play: such a table begins empty again.
    entries | grep -qx 'empty 0' || rm -f "$RECORD"
    before=$(entries)
    play_until_entered "$@"
    added=$(comm -13 <(echo "$before") <(entries) | head -n1)
    [ "${added% *}" = "$want" ] || fail "the name stored is \"${added% *}\", not $want"
}

e2e_start_x
e2e_launch_with_pad
e2e_keys F2

note "typed the moment the box opens, 40 ms apart"
at_once() { xdotool type --delay 40 qwert; sleep 0.3; xdotool key Return; }
expect_entered QWERT 0 at_once

note "typed the moment the empty-name box over it closes"
after_oops() {
    xdotool key Return
    sleep 0.6
    xdotool key Return
    xdotool type --delay 40 zyxwv
    sleep 0.3
    xdotool key Return
}
expect_entered ZYXWV 1 after_oops

# Letters 100 ms apart, a pause, then three BackSpaces at the pace given and Return at once.
backspaces() {
    xdotool type --delay 100 abcde
    sleep 0.5
    xdotool key --delay "$1" BackSpace BackSpace BackSpace Return
}
for gap in 5 12 50; do
    note "three BackSpaces $gap ms apart after a pause"
    expect_entered AB 1 backspaces "$gap"
done

note "typed fast: ABCDE, three BackSpaces 12 ms apart, Return at once"
type_fast() {
    xdotool type --delay 12 ABCDE
    xdotool key --delay 12 BackSpace BackSpace BackSpace Return
}
expect_entered AB 1 type_fast

note "fourteen letters: the box keeps nine, so one BackSpace leaves eight"
too_long() {
    xdotool type --delay 30 abcdefghijklmn
    sleep 0.3
    xdotool key BackSpace
    sleep 0.3
    xdotool key Return
}
expect_entered ABCDEFGH 1 too_long

# The window's width, and the middle of the name box's frame (the blue of a dialog on top) in
# a shot of the whole screen.
window_width() { eval "$(xdotool getwindowgeometry --shell "$WIN")"; echo "$WIDTH"; }
box_middle() {
    local geo w h x y
    import -window root "$E2E_TMP/screen.png"
    geo=$(convert "$E2E_TMP/screen.png" -fill black +opaque 'rgb(24,131,215)' -format '%@' info:)
    w=${geo%%x*}
    h=$(cut -dx -f2 <<<"${geo%%+*}")
    x=$(cut -d+ -f2 <<<"$geo")
    y=$(cut -d+ -f3 <<<"$geo")
    echo "$(( x + w / 2 )) $(( y + h / 2 ))"
}
# F11 and Alt+Enter with the box up: full screen with the box in its middle, and back.
full_screen_in_box() {
    local middle
    box_up || return 0   # no score this round: the next round tries again
    xdotool key F11
    sleep 1
    [ "$(window_width)" = 1024 ] || fail "F11 in the name box left the window $(window_width) wide"
    read -r -a middle <<<"$(box_middle)"
    [ "${middle[0]}" -ge 508 ] && [ "${middle[0]}" -le 516 ] &&
        [ "${middle[1]}" -ge 380 ] && [ "${middle[1]}" -le 388 ] ||
        fail "on the whole screen the name box's middle is at ${middle[*]}"
    xdotool key alt+Return
    sleep 1
    [ "$(window_width)" = 700 ] || fail "Alt+Enter in the name box left the window $(window_width) wide"
    xdotool type --delay 40 full
    xdotool key Return
}
note "F11 and Alt+Enter while the name box is up"
expect_entered FULL 1 full_screen_in_box

note "with the pad: up twice (B), right, down twice (Y), right, up (A), B deletes it, A confirms"
by_pad() {
    pad dpup dpup dpright dpdown dpdown dpright dpup b a
}
expect_entered BY 1 by_pad

note "pass"
