#!/usr/bin/env bash
# Two games open on one data folder: the first leaves its name box open, the second enters
# the table, then the first confirms its name. Both entries must be in the record, since an
# entry goes into the record as it is on disk when the name is confirmed.
# Usage: bash test_two_games.sh path/to/spindrel
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"
source "$(dirname "$0")/name_box.sh"

record="$E2E_TMP/data/Quillon/Spindrel/highscores"

# Makes the game of PID $1 (window $2 at $3,$4) the one the helpers and the keys act on.
use_game() {
    GAME_PID=$1 WIN=$2 WIN_X=$3 WIN_Y=$4
    timeout 5 xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN"
    e2e_pointer 650 560
    sleep 0.5
}

names() { for i in 0 1 2 3 4; do printf '%s ' "$(record_name "$record" $i)"; done; }

# Side by side on a wide screen: each window is seen whole, whichever has the keys.
e2e_start_x 1500x700x24
place_window() {
    xdotool windowmove --sync "$WIN" "$1" 0 2>/dev/null || xdotool windowmove "$WIN" "$1" 0
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    WIN_X=$X
    WIN_Y=$Y
}
e2e_launch
e2e_wait_window
place_window 0
first=("$GAME_PID" "$WIN" "$WIN_X" "$WIN_Y")
e2e_launch
e2e_wait_window
place_window 760
second=("$GAME_PID" "$WIN" "$WIN_X" "$WIN_Y")
# Both games go with the display, whichever the helpers last acted on.
trap 'st=$?; kill "${first[0]}" "${second[0]}" 2>/dev/null; (exit $st); e2e_cleanup' EXIT
sleep 1

note "the first game's name box opens and waits"
use_game "${first[@]}"
score_and_type ANNA

note "the second game enters the table meanwhile"
use_game "${second[@]}"
score_and_type BEN
xdotool key Return
sleep 1
case " $(names) " in *" BEN "*) ;; *) fail "BEN was not saved: $(names)" ;; esac

note "the first game confirms its name"
use_game "${first[@]}"
box_up || fail "the first game's name box is gone"
xdotool key Return
sleep 1
saved=$(names)
note "the record holds: $saved"
case " $saved " in *" BEN "*) ;; *) fail "BEN's entry was lost: $saved" ;; esac
case " $saved " in *" ANNA "*) ;; *) fail "ANNA's entry is missing: $saved" ;; esac
echo "PASS"
