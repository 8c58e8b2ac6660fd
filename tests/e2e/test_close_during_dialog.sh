#!/usr/bin/env bash
# A close box clicked while a modal dialog is open is dropped, not acted on once the dialog has
# gone. A SIGTERM while the name box is open and empty still ends the game at once, and the
# record keeps only the names that were confirmed.
# Usage: bash test_close_during_dialog.sh path/to/spindrel
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"
source "$(dirname "$0")/name_box.sh"

record="$E2E_TMP/data/Quillon/Spindrel/highscores"
wm_close="$E2E_TMP/wm_close"
cc -o "$wm_close" "$(dirname "$0")/wm_close.c" -lX11 || fail "the close-box helper does not build"

# Waits up to 5 s for the game to end; fails unless it ended with status 0.
ends_cleanly() {
    e2e_wait_exit 5
    [ "$E2E_EXIT_STATUS" -eq 0 ] || fail "the game ended with status $E2E_EXIT_STATUS after $1"
}

e2e_start_x
e2e_launch
e2e_wait_window
sleep 1

note "the close box while the Rules box is open"
e2e_keys alt+h r
e2e_until 5 box_up || fail "the Rules box did not open"
"$wm_close" "$WIN"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the game quit with the Rules box open"
e2e_keys Escape
e2e_until 5 box_gone || fail "Escape did not close the Rules box"
sleep 2
kill -0 "$GAME_PID" 2>/dev/null || fail "the game quit once the Rules box had closed"

note "a name confirmed, then SIGTERM under an empty name box"
score_and_type ALICE
xdotool key Return
sleep 1
[ "$(record_name "$record" 0)" = ALICE ] || fail "ALICE was not saved: $(od -An -c "$record" | head -2)"
saved=$(sha1sum <"$record")
play_until_name_box 15
kill -TERM "$GAME_PID"
ends_cleanly SIGTERM
[ "$(sha1sum <"$record")" = "$saved" ] ||
    fail "the record changed under an unanswered name box: $(record_name "$record" 0) $(record_score "$record" 0), $(record_name "$record" 1) $(record_score "$record" 1)"

note "with no dialog open the close box ends the game"
e2e_launch
e2e_wait_window
sleep 1
"$wm_close" "$WIN"
ends_cleanly "the close box"
echo "PASS"
