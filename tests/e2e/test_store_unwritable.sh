#!/usr/bin/env bash
# High scores with a data folder the game cannot write: a read-only mount of the folder (in a
# mount namespace of the game's own, where the machine allows one) and a data folder whose
# path is a file. BOB's entry stays in the table when CAROL's comes, the player is told once
# in a message box, and the view shows both.
# Usage: bash test_store_unwritable.sh path/to/spindrel
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"
source "$(dirname "$0")/name_box.sh"

e2e_start_x

# The view's name column (or with $3 = 455 its score column), row $2 (0..4), of screenshot
# $1 against the same place in a fresh table (EMPTY, 00000): the per cent of pixels that
# differ.
row_differs() {
    local rect="215x35+${3:-30}+$((215 + 60 * $2))" total count
    convert "$E2E_TMP/$1.png" -crop "$rect" +repage "$E2E_TMP/row_a.png"
    convert "$E2E_TMP/fresh.png" -crop "$rect" +repage "$E2E_TMP/row_b.png"
    total=$(identify -format '%[fx:w*h]' "$E2E_TMP/row_a.png")
    count=$(compare -metric AE -fuzz 15% "$E2E_TMP/row_a.png" "$E2E_TMP/row_b.png" null: 2>&1 || true)
    echo $(( ${count%.*} * 100 / total ))
}

show_high_scores() {
    e2e_keys alt+g v
    sleep 1.5
    e2e_shot "$1"
}

stop() {
    kill "$GAME_PID"
    for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not stop"
    wait "$GAME_PID" || true
    GAME_PID=""
}

# One run: BOB then CAROL enter the table; $1 names the case, the rest starts the game.
two_entries() {
    local what=$1
    shift
    "$@"
    e2e_wait_window
    sleep 1
    score_and_type BOB
    xdotool key Return
    sleep 1.5
    e2e_until 5 box_up || fail "$what: the player was not told that the scores cannot be saved"
    e2e_shot "told_$what"
    xdotool key Return
    e2e_until 5 box_gone || fail "$what: Return did not close the message box"
    score_and_type CAROL
    xdotool key Return
    sleep 1.5
    box_up && fail "$what: a second message box, or the name box stayed"
    # F2 went on to a new game; rows called up end it with no score, and the view opens. Three
    # rows end it; a Shift pressed while a row is still coming is ignored, as a slow machine
    # may make several, and once the game is over Shift does nothing: twelve leave room.
    for _ in $(seq 12); do
        xdotool key shift
        sleep 0.8
    done
    show_high_scores "kept_$what"
    stop
    local first second third
    first=$(row_differs "kept_$what" 0)
    second=$(row_differs "kept_$what" 1)
    third=$(row_differs "kept_$what" 2 455)
    note "$what: the first two names differ from EMPTY by $first% and $second%, the third score from 00000 by $third%"
    [ "$third" -lt 20 ] || fail "$what: the view does not line up (third score differs by $third%)"
    [ "$first" -gt 30 ] && [ "$second" -gt 30 ] || fail "$what: BOB and CAROL are not both in the view"
}

note "a fresh table, for comparison"
e2e_launch
e2e_wait_window
sleep 1
show_high_scores fresh
stop

note "the data folder's path is a file"
mkdir -p "$E2E_TMP/file"
: >"$E2E_TMP/file/data"
two_entries file e2e_launch XDG_DATA_HOME="$E2E_TMP/file/data/share"

note "the data folder on a read-only mount"
folder="$E2E_TMP/ro/Quillon/Spindrel"
mkdir -p "$folder"
if unshare -m sh -c "mount --bind '$folder' '$folder' && mount -o remount,bind,ro '$folder'" 2>/dev/null; then
    ro_launch() {
        env HOME="$E2E_TMP/home" XDG_DATA_HOME="$E2E_TMP/ro" SDL_AUDIODRIVER=dummy \
            unshare -m sh -c "mount --bind '$folder' '$folder' && mount -o remount,bind,ro '$folder' && exec '$E2E_EXE'" \
            >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" &
        GAME_PID=$!
        E2E_LAUNCHED_MS=$(date +%s%3N)
    }
    two_entries read-only ro_launch
    [ -z "$(ls -A "$folder")" ] || fail "the read-only folder gained files: $(ls -A "$folder")"
else
    note "skipped: no read-only bind mount here"
fi
echo "PASS"
