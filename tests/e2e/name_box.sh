# Sourced by the end-to-end scripts that need a score in the table: play until the
# "Congratulations!" box is up, and the places and reads of the high-score record.
# Needs xvfb_session.sh sourced first.

NAME_BOX_GREY='rgb(242,242,242)'

# Pixels of the dialogs' light grey under the menu bar of a screenshot.
grey_pixels() {
    convert "$E2E_TMP/$1.png" -crop 700x570+0+30 +repage -fill black +opaque "$NAME_BOX_GREY" \
        -fill white -opaque "$NAME_BOX_GREY" -colorspace Gray -format '%[fx:int(mean*w*h)]' info:
}

# A dialog or message box is up.
box_up() {
    e2e_shot probe
    [ "$(grey_pixels probe)" -gt 4000 ]
}

box_gone() { ! box_up; }

# Plays rounds of random moves and flips, each ended with F2, until F2 opens the name box
# (a round that scored). Fails after $1 rounds.
play_until_name_box() {
    local round
    for round in $(seq "$1"); do
        box_up && fail "a box is up before round $round"
        e2e_play_randomly 0.1
        xdotool key F2
        sleep 1
        if box_up; then
            note "the name box is up after round $round"
            return 0
        fi
    done
    fail "no game scored in $1 rounds"
}

# F2 starts a game, played until it scores and the name box is up (15 rounds at the most);
# then $1 is typed into the box.
score_and_type() {
    xdotool key F2
    sleep 0.5
    play_until_name_box 15
    xdotool type --delay 60 "$1"
}

# The name of entry $2 (0..4) of the record $1, and its score.
record_name() { head -c $(( 16 * $2 + 12 )) "$1" | tail -c 12 | tr -d '\0'; }
record_score() { od -An -t d4 -j $(( 16 * $2 + 12 )) -N 4 "$1" | tr -d ' '; }
