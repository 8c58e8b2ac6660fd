#!/usr/bin/env bash
# Another program holds the high-score record's lock (flock on highscores.lock) and never lets
# go: confirming a name does not freeze the game. It goes on painting while it waits a short
# while, then tells the player once that the scores cannot be saved. Keys pressed while it
# waits (F2, a tilt) do nothing until the wait is over, and then take effect in order; and
# SIGTERM ends it at once while it waits again.
# Usage: bash test_store_lock.sh path/to/spindrel
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"
source "$(dirname "$0")/name_box.sh"

folder="$E2E_TMP/data/Quillon/Spindrel"
mkdir -p "$folder"
# Another program takes the lock and keeps it. It ends by itself should the script be
# stopped before it is.
hold_lock() {
    timeout 300 flock --exclusive "$folder/highscores.lock" sleep 300 &
    holder=$!
    for _ in $(seq 50); do flock --nonblock "$folder/highscores.lock" true 2>/dev/null || break; sleep 0.1; done
    flock --nonblock "$folder/highscores.lock" true 2>/dev/null && fail "the holder did not take the lock"
    return 0
}
hold_lock

# Paint times (microseconds) from the frame trace.
last_paint() { awk '$1 == "paint" { t = $2 } END { printf "%.0f\n", t }' "$E2E_TMP/game.err"; }
# "longest-gap-ms count" of the paints since a time.
paint_gaps() {
    awk -v from="$1" '$1 == "paint" && $2 >= from { if (n++ && $2 - p > g) g = $2 - p; p = $2 }
        END { print int(g / 1000), n + 0 }' "$E2E_TMP/game.err"
}

e2e_start_x
e2e_launch SPINDREL_FRAME_TRACE=1
e2e_wait_window
sleep 1
score_and_type BOB
from=$(last_paint)
xdotool key Return
sleep 0.7
box_gone || fail "the name box stayed after Return"
e2e_until 10 box_up || fail "the player was not told that the scores cannot be saved"
e2e_shot told
read -r worst count <<<"$(paint_gaps "$from")"
note "told after $(( ( $(last_paint) - from ) / 1000 )) ms; $count paints meanwhile, the longest gap $worst ms"
[ "$count" -ge 30 ] || fail "the game painted $count frames while it waited for the lock"
[ "$worst" -lt 300 ] || fail "the game stopped painting for $worst ms while it waited for the lock"
xdotool key Return
e2e_until 5 box_gone || fail "Return did not close the message box"
[ ! -e "$folder/highscores" ] || fail "a record was written under another program's lock"

note "keys pressed during the wait take effect once it is over, in order"
SCENE=700x570+0+30
# The score's digits: still while the game is over (the banner above them swings), and back
# to naught when F2 starts a game.
DIGITS=250x70+0+505
score_and_type DAN
e2e_shot waiting   # the score's digits below the box
returned=$(date +%s%3N)
xdotool key Return
e2e_until 5 box_gone || fail "the name box stayed after Return"
# F2 starts a game, then [ tilts it a step of the four its range has (nothing has tilted it yet).
xdotool key --delay 80 F2 bracketleft
# The game waits 2 s for the lock: what is seen before 1.9 s is of the wait. A machine too
# slow to look in that time cannot tell; the keys must still take effect after it.
looks=0
while :; do
    e2e_shot during
    [ $(( $(date +%s%3N) - returned )) -lt 1900 ] || break
    moved=$(e2e_changed waiting during "$DIGITS")
    [ "$moved" -lt 500 ] || fail "F2 reached the game while it waited for the lock (the score's digits changed by $moved px)"
    looks=$((looks + 1))
done
[ "$looks" -gt 0 ] || note "too slow to look during the wait; only its outcome is checked"
kill "$holder"
wait "$holder" 2>/dev/null || true
started=$(e2e_changed_within 5 500 waiting started "$DIGITS")
[ "$started" -ge 500 ] || fail "F2 pressed during the wait started no game once it was over ($started px changed)"
box_gone || fail "a box came up after the wait, though the player was told once already"
# The held [ took the first step: three more reach the end of the range, and a fifth does nothing.
sleep 0.5
xdotool key --delay 400 bracketleft bracketleft
sleep 1
e2e_shot before_last
xdotool key bracketleft
last=$(e2e_changed_within 3 50000 before_last last "$SCENE")
sleep 0.5
e2e_shot before_beyond
xdotool key bracketleft
beyond=$(e2e_changed_within 2 50000 before_beyond beyond "$SCENE")
note "$looks looks during the wait saw the digits still; after it $started px changed; then a fourth [ $last, a fifth $beyond"
[ "$last" -ge 50000 ] || fail "the fourth [ did not tilt ($last px changed)"
[ "$beyond" -lt $(( last / 4 )) ] || fail "the [ pressed during the wait was lost: a fifth still tilted ($beyond px changed)"

note "a second entry, and SIGTERM while the game waits for the lock"
rm -f "$folder/highscores"
hold_lock
score_and_type CAROL
xdotool key Return
sleep 0.5
box_gone || fail "the name box stayed after Return"
kill -TERM "$GAME_PID"
started=$(date +%s%3N)
e2e_wait_exit 3
status=$E2E_EXIT_STATUS
note "the game ended $(( $(date +%s%3N) - started )) ms after SIGTERM, exit status $status"
[ "$status" -lt 128 ] || fail "the game was killed by signal $((status - 128))"
[ ! -e "$folder/highscores" ] || fail "a record was written under another program's lock"
kill "$holder" 2>/dev/null || true
note "pass"
