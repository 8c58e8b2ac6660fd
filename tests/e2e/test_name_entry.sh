# The name dialog takes every key press, however fast they come: three BackSpaces 12 ms apart
# remove three letters, and Return right after the typing keeps every letter typed. A player
# with only a gamepad enters a name too: the D-pad picks the letters and the places, B deletes,
# A confirms, and the name is checked as a typed one is.
source "$(dirname "$0")/xvfb_session.sh"

RECORD="$E2E_TMP/data/Quillon/Spindrel/highscores"
PAD_GAP=0.12

# The name of entry $1 (0..4) of the record, trailing NULs dropped.
entry_name() { dd if="$RECORD" bs=1 skip=$(( $1 * 16 )) count=12 2>/dev/null | tr -d '\0'; }
record_sum() { [ -f "$RECORD" ] && sha1sum <"$RECORD" || echo none; }

# Plays rounds of random moves and flips until a game ends (F2) with a score that enters the
# table, then runs the command given while the name dialog is up; stops once the record has
# changed. A round that scored nothing leaves the keys to the new game, where they do no harm.
play_until_entered() {
    local before round
    before=$(record_sum)
    for round in $(seq 15); do
        e2e_play_randomly 0.08
        xdotool key F2
        sleep 1
        "$@"
        sleep 1
        [ "$(record_sum)" != "$before" ] && return 0
    done
    fail "no game entered the table in 15 rounds"
}

e2e_start_x
e2e_launch_with_pad
e2e_keys F2

note "typed fast: ABCDE, three BackSpaces 12 ms apart, Return at once"
type_fast() {
    xdotool type --delay 12 ABCDE
    xdotool key --delay 12 BackSpace BackSpace BackSpace Return
}
play_until_entered type_fast
[ "$(entry_name 0)" = AB ] || fail "the name stored is \"$(entry_name 0)\", not AB"

note "with the pad: up twice (B), right, down twice (Y), right, up (A), B deletes it, A confirms"
by_pad() {
    pad dpup dpup dpright dpdown dpdown dpright dpup b a
}
play_until_entered by_pad
names="$(entry_name 0) $(entry_name 1)"
case "$names" in
    "BY AB" | "AB BY") ;;
    *) fail "the pad's name was not stored as BY: the table holds $names" ;;
esac

note "pass"
