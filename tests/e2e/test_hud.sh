# What a player sees of the banner and the score panel: the welcome banner (blue caption) at
# start with no panel, the wooden SCORE and LEVEL cubes reading 00000 and 01 in a game, the
# paused banner (green) while paused, and the game-over banner (red) once SHIFT has called
# rows up to the spikes, with the final panel still on screen.
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"

SCORE_CAPTION=200x45+5+455
SCORE_DIGITS=240x60+5+508
LEVEL_CAPTION=190x45+500+455
LEVEL_DIGITS=110x60+550+508
DIGIT_Y=547                          # middle of the digit cubes' front faces
SCORE_DIGIT_X="12 63 113 165 215"
LEVEL_DIGIT_X="587 637"

# The grey moulded frame's left and right sides, where they stand whatever the wobble.
FRAME_LEFT=35x140+150+240
FRAME_RIGHT=35x140+515+240
frame_grey() { echo $(( $(e2e_percent "$1" "$FRAME_LEFT" grey) + $(e2e_percent "$1" "$FRAME_RIGHT" grey) )); }
banner_is() {   # banner_is SHOT FAMILY: a framed caption on ground mostly of that colour
    [ "$(frame_grey "$1")" -ge 100 ] &&
        [ "$(e2e_dominant "$1" "$BANNER_RECT" blue greenish reddish)" = "$2" ] &&
        [ "$(e2e_percent "$1" "$BANNER_RECT" "$2")" -ge 40 ]
}
shows_banner() { e2e_shot probe && banner_is probe "$1"; }

gray() { convert "$E2E_TMP/$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# Reads the digit on a cube's front face from its middle and its sides: a 0 is light inside
# a dark ring, a 1 a dark stroke between light wood.
digit_at() {
    local shot=$1 x=$2 y=$DIGIT_Y
    local middle left right near_left near_right
    middle=$(gray "$shot" "3x5+$((x - 1))+$((y - 2))")
    left=$(gray "$shot" "2x3+$((x - 9))+$((y - 1))")
    right=$(gray "$shot" "2x3+$((x + 9))+$((y - 1))")
    near_left=$(convert "$E2E_TMP/$shot.png" -crop "6x3+$((x - 9))+$((y - 1))" +repage -colorspace Gray -format '%[fx:minima]' info:)
    near_right=$(convert "$E2E_TMP/$shot.png" -crop "6x3+$((x + 4))+$((y - 1))" +repage -colorspace Gray -format '%[fx:minima]' info:)
    if above "$middle" 0.6 && below "$near_left" 0.35 && below "$near_right" 0.35; then
        echo 0
    elif below "$middle" 0.35 && above "$left" 0.6 && above "$right" 0.6; then
        echo 1
    else
        echo "?"
    fi
}
reading() {   # reading SHOT X...: the digits of a row of cubes
    local shot=$1 x out=""
    shift
    for x in "$@"; do out="$out$(digit_at "$shot" "$x")"; done
    echo "$out"
}

panel_shown() {   # wooden cubes where the captions and numbers stand
    local rect
    for rect in "$SCORE_CAPTION" "$SCORE_DIGITS" "$LEVEL_CAPTION" "$LEVEL_DIGITS"; do
        [ "$(e2e_percent "$1" "$rect" wood)" -ge 35 ] || return 1
    done
}
captions_lettered() {   # the letter cubes carry coloured letters and frames
    local rect family
    for rect in "$SCORE_CAPTION" "$LEVEL_CAPTION"; do
        for family in blue greenish red; do
            [ "$(e2e_count "$1" "$rect" "$family")" -ge 300 ] || return 1
        done
    done
}
panel_reads() {   # panel_reads SHOT SCORE LEVEL
    e2e_shot "$1" || return 1
    [ "$(reading "$1" $SCORE_DIGIT_X)" = "$2" ] && [ "$(reading "$1" $LEVEL_DIGIT_X)" = "$3" ]
}

e2e_start_x
e2e_launch
e2e_wait_window

note "the welcome banner is up at start, with no score panel"
e2e_until 30 shows_banner blue || fail "no blue welcome banner within 30 s"
e2e_shot welcome
for rect in "$SCORE_CAPTION" "$SCORE_DIGITS" "$LEVEL_CAPTION" "$LEVEL_DIGITS"; do
    wood=$(e2e_percent welcome "$rect" wood)
    [ "$wood" -le 5 ] || fail "score panel cubes at $rect before a game ($wood % wood)"
done

note "F2: the banner goes, SCORE 00000 and LEVEL 01 stand in wooden cubes"
e2e_keys F2
# The level's units cube rolls from 0 to 1 first.
e2e_until 30 panel_reads play 00000 01 ||
    fail "the panel does not read 00000 and 01 (score $(reading play $SCORE_DIGIT_X), level $(reading play $LEVEL_DIGIT_X))"
panel_shown play || fail "no wooden cubes under SCORE and LEVEL during play"
captions_lettered play || fail "the SCORE and LEVEL captions show no coloured letters"
frame=$(frame_grey play)
[ "$frame" -le 20 ] || fail "the banner's frame is still up during play ($frame % grey at its sides)"

note "P: the paused banner"
e2e_keys p
e2e_until 15 shows_banner greenish || fail "no green paused banner while paused"
e2e_shot paused
panel_shown paused || fail "the score panel went away during the pause"
e2e_keys p

note "SHIFT calls rows until the column reaches the spikes: the game-over banner"
over=""
for _ in $(seq 12); do
    e2e_keys shift
    # A called row comes up within about ten animation ticks.
    if e2e_until 4 shows_banner reddish; then over=yes; break; fi
done
[ -n "$over" ] || fail "no red game-over banner after twelve rows were called"
e2e_shot over
sleep 2
e2e_shot over_later
banner_is over_later reddish || fail "the game-over banner did not stay"
panel_shown over_later || fail "the score panel went away at the end of the game"
[ "$(reading over_later $LEVEL_DIGIT_X)" = 01 ] || fail "the level does not read 01 at the end"
note "pass"
