# A practice game: with the start level at 9 in the settings, F2 begins a game in room 9 (the
# room a game at level 19 begins in too, and not that of level 1) with other level cubes than
# level 1's; played until it scores and ended with F2, it brings no name box and the
# high-score record stays unwritten, where a scored game from level 1 brings the box.
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/name_box.sh"

settings="$E2E_TMP/config/spindrel/settings.ini"
record="$E2E_TMP/data/Quillon/Spindrel/highscores"
WALLS=180x300+0+60        # the room left of the column
LEVEL=120x70+545+505      # the level's cubes
SCORE=250x70+0+505        # the score's cubes

# A fresh run that starts a game at level $1 and leaves its first frame as shot $2.
start_at() {
    mkdir -p "$(dirname "$settings")"
    echo "start_level=$1" >"$settings"
    e2e_launch
    e2e_wait_window
    sleep 1
    e2e_keys F2
    sleep 1
    e2e_shot "$2"
}
stop() {
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

e2e_start_x
start_at 1 level1
stop
start_at 19 level19
stop
start_at 9 level9

same=$(e2e_changed level9 level19 $WALLS)
other=$(e2e_changed level9 level1 $WALLS)
note "walls differ by $same pixels from level 19's and by $other from level 1's"
[ "$same" -lt 500 ] || fail "level 9 does not begin in the room of level 19 ($same pixels differ)"
[ "$other" -gt 20000 ] || fail "level 9 begins in the room of level 1 ($other pixels differ)"
digits=$(e2e_changed level9 level1 $LEVEL)
[ "$digits" -gt 1000 ] || fail "the level cubes do not show a level other than 1"
cp "$E2E_TMP/level9.png" "$E2E_TMP/start.png"

note "play until the practice game scores"
# Level 9's column rises fast enough to end a careless game unscored: every sixth round
# without a score begins the practice game again (F2 brings no box for a score of nothing).
scored=0
for round in $(seq 36); do
    e2e_play_randomly 0.1 10
    e2e_shot now
    if [ "$(e2e_changed start now $SCORE)" -gt 1500 ]; then scored=1; break; fi
    if (( round % 6 == 0 )); then xdotool key F2; sleep 0.5; fi
done
[ "$scored" = 1 ] || fail "the practice game never scored in $round rounds"
note "scored in round $round"

note "F2 ends the scored practice game: no name box, nothing recorded"
xdotool key F2
for _ in $(seq 6); do
    sleep 0.5
    box_up && fail "the name box came up for a practice game"
done
[ ! -e "$record" ] || fail "a practice score was recorded"
stop

note "the same at level 1 brings the name box"
start_at 1 start
play_until_name_box 20
echo PASS
