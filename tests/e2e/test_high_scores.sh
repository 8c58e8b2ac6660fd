#!/usr/bin/env bash
# A high score survives a restart: play under Xvfb until a game scores, end it with F2, type
# a name into the dialog and find it in the record file; then start again, open View High
# Scores from the menu and see the entry where a fresh start shows EMPTY.
# Usage: bash test_high_scores.sh path/to/spindrel
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"
source "$(dirname "$0")/name_box.sh"

work=$E2E_TMP
record="$work/data/Quillon/Spindrel/highscores"

# Starts the game with its data under $1 and waits for its window.
start_game() {
    e2e_launch SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$1"
    e2e_wait_window
    window=$WIN
    # No window manager: the keyboard follows the pointer, kept clear of the menu bar.
    e2e_pointer 680 580
    sleep 1.5
}

stop_game() {
    kill "$GAME_PID"
    for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not stop"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

e2e_start_x

# The menu's View High Scores, by its mnemonics, then a look at the window.
shoot_high_scores() {
    xdotool key alt+g
    sleep 0.4
    xdotool key v
    sleep 1.5
    import -window "$window" "$1"
}

# ---- Play until a game enters the table --------------------------------------------------
start_game "$work/data"
xdotool key F2
sleep 0.5
# The name goes in once the box is up: what is typed as it opens is another test's matter.
play_until_name_box 12
xdotool key ctrl+a BackSpace
xdotool type --delay 60 "melanie"
xdotool key Return
record_written() { [ -f "$record" ]; }
e2e_until 10 record_written || fail "the name confirmed was not saved"

[ "$(stat -c %s "$record")" -eq 80 ] || fail "the record is not 80 bytes"
cmp -s <(head -c 12 "$record") <(printf 'MELANIE\0\0\0\0\0') ||
    fail "entry 0 is not MELANIE: $(od -An -c -N 12 "$record")"
score=$(od -An -t d4 -j 12 -N 4 "$record" | tr -d ' ')
[ "$score" -gt 0 ] || fail "entry 0 has score $score"
empty_entry='empty\0\0\0\0\0\0\0\0\0\0\0'
cmp -s <(tail -c 64 "$record") <(printf "$empty_entry$empty_entry$empty_entry$empty_entry") ||
    fail "entries 1 to 4 are not the defaults: $(od -An -c -j 16 "$record")"
echo "entered with score $score"

saved=$(sha1sum <"$record")
stop_game
[ "$(sha1sum <"$record")" = "$saved" ] || fail "the record changed at exit"

# ---- Restart: the view shows the entry ---------------------------------------------------
start_game "$work/data"
shoot_high_scores "$work/kept.png"
stop_game
start_game "$work/fresh"
shoot_high_scores "$work/fresh.png"
stop_game

# Differing pixels of one window area in the two views, in per cent.
differ() {
    local crop=$1 a b total count
    a="$work/a.png"
    b="$work/b.png"
    convert "$work/kept.png" -crop "$crop" +repage "$a"
    convert "$work/fresh.png" -crop "$crop" +repage "$b"
    total=$(identify -format '%[fx:w*h]' "$a")
    count=$(compare -metric AE -fuzz 15% "$a" "$b" null: 2>&1 || true)
    echo $((${count%.*} * 100 / total))
}
# The first row's sixth and seventh letters: MELANIE has them, EMPTY does not.
tail_of_name=$(differ 75x35+250+215)
# The third row reads EMPTY in both views.
third_row=$(differ 215x35+30+335)
echo "first row's tail differs by $tail_of_name%, third row by $third_row%"
[ "$third_row" -lt 20 ] || fail "the two views do not line up (third row differs by $third_row%)"
[ "$tail_of_name" -gt 40 ] || fail "the view does not show MELANIE (only $tail_of_name% differ)"
echo "PASS"
