# Keys and a volume of the player's own from settings.ini: Q flips (with the flip's sound)
# and J turns the column where Space and the left arrow now do nothing; a pause key kept at a
# place this layout has no key for goes back to P with one line on stderr; and at a volume
# of 50 the welcome sound is written at half its full peak.
source "$(dirname "$0")/xvfb_session.sh"

settings="$E2E_TMP/config/spindrel/settings.ini"
COLUMN=300x330+200+130   # the column in front of the camera

with_settings() {
    mkdir -p "$(dirname "$settings")"
    printf '%s\n' "$@" >"$settings"
}
stop() {
    kill "$GAME_PID"
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
}

e2e_start_x
note "the welcome at full volume"
with_settings
e2e_launch
e2e_wait_window
sleep 4
full=$(e2e_audio_peak 0)
stop

# Q is at place 20, J at 13; 400 is no key.
with_settings key_flip=20 key_left=13 key_pause=400 volume=50
e2e_launch
e2e_wait_window
sleep 4
half=$(e2e_audio_peak 0)
note "welcome peak $full at full volume, $half at 50"
[ "$full" -gt 8000 ] || fail "the welcome was not heard ($full)"
[ "$half" -eq $(( full / 2 )) ] || fail "at 50 the peak is $half, not half of $full"
[ "$(grep -c 'the key kept for Pause (place 400) is not on this keyboard layout; P does it again' \
     "$E2E_TMP/game.err")" = 1 ] || fail "no single line for the lost pause key: $(cat "$E2E_TMP/game.err")"
grep -qx 'key_pause=400' "$settings" || fail "the file lost the player's own pause key"

e2e_keys F2
sleep 1
note "Space is no flip now, Q is"
quiet=$(e2e_peak_during 1 xdotool key space)
loud=$(e2e_peak_during 1 xdotool key q)
note "sound peak $quiet after Space, $loud after Q"
[ "$quiet" -lt 100 ] || fail "Space still flips (peak $quiet)"
[ "$loud" -gt 1000 ] || fail "Q does not flip (peak $loud)"

note "the left arrow is no move now, J is"
e2e_shot before_left
xdotool key Left
sleep 0.5
e2e_shot after_left
drift=$(e2e_changed before_left after_left $COLUMN)
e2e_turns J $COLUMN xdotool key j
[ "$drift" -lt 20000 ] || fail "the left arrow still turns the column ($drift pixels changed)"

note "P, back at its default, pauses"
e2e_shot playing
e2e_keys p
sleep 0.5
e2e_shot paused
hidden=$(e2e_changed playing paused $COLUMN)
[ "$hidden" -gt 20000 ] || fail "P did not pause ($hidden pixels changed)"
echo PASS
