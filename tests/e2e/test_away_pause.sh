# Leaving the window while playing pauses the game as P would (column hidden, Pause checked)
# and it stays paused when the player comes back, until P resumes it. Away from a game the
# focus going elsewhere changes nothing, and a Rules box open over a game keeps it running.
source "$(dirname "$0")/xvfb_session.sh"

COLUMN=300x330+200+130   # the column in front of the camera
checked() { above 0.35 "$(e2e_darkest "$1" "20x12+36+$(( $(popup_row_y "$2") - 6 ))")"; }
PAUSE_ROW=0

# Another client's window takes the keyboard focus, then gives it back.
OTHER_PID=""
focus_away() {
    xmessage -geometry 200x80+800+600 "elsewhere" >/dev/null 2>&1 &
    OTHER_PID=$!
    local other=""
    for _ in $(seq 100); do
        other=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n1 || true)
        [ -n "$other" ] && break
        sleep 0.05
    done
    [ -n "$other" ] || fail "no other window to focus"
    xdotool windowfocus --sync "$other" 2>/dev/null || xdotool windowfocus "$other"
    sleep 0.5
}
focus_back() {
    kill "$OTHER_PID" 2>/dev/null || true
    wait "$OTHER_PID" 2>/dev/null || true
    OTHER_PID=""
    xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN"
    sleep 0.5
}

e2e_start_x
e2e_launch
e2e_wait_window
sleep 0.5

note "away on the welcome screen: F2 still starts a game when back"
focus_away
focus_back
e2e_keys F2
sleep 0.5
e2e_shot climb1
e2e_climbs climb1 climb2 "no game started after coming back"

note "the Rules box over a game keeps it running"
e2e_click "$HELP_X" "$BAR_Y"
e2e_keys r
sleep 0.5
e2e_shot rules1
ran=$(e2e_changed_within 2 1 rules1 rules2 320x200+0+30)
e2e_keys Escape
sleep 0.3
e2e_shot after_rules
e2e_climbs after_rules after_rules2 "the game did not run on behind the Rules box (the box's corner changed by $ran)"

note "the focus goes elsewhere: the game pauses and stays paused"
focus_away
e2e_shot away
focus_back
e2e_shot back1
hidden=$(e2e_changed after_rules2 back1 $COLUMN)
[ "$hidden" -gt 20000 ] || fail "leaving the window did not pause ($hidden pixels changed)"
sleep 2   # the banner sways; the menu tells whether the game is still paused
e2e_click "$GAME_X" "$BAR_Y"
e2e_shot menu_paused
e2e_keys Escape Escape
checked menu_paused $PAUSE_ROW || fail "Pause is not checked 2 s after coming back"

note "P resumes"
e2e_keys p
sleep 0.5
e2e_shot resumed
e2e_climbs resumed resumed2 "P did not resume"

note "pass"
