# At the welcome screen only the banner's box is drawn again each tick, over what the last
# frame left, and the menu bar only when it changes. A menu dropped over the room and closed
# again must leave no trace of itself, nothing outside the banner's reach may change while it
# wobbles on, and the bar must lose its highlight when ImGui does.
source "$(dirname "$0")/xvfb_session.sh"

# Window rectangles clear of the banner however it wobbles: the strip under the menu bar
# (where the Game menu drops), the sides and the floor at the bottom.
OUTSIDE="700x125+0+20 95x460+0+20 95x460+605+20 700x90+0+510"
POPUP=170x100+35+22
BANNER=300x200+200+200
BAR=700x19+0+0

e2e_start_x
e2e_launch
e2e_wait_window
sleep 3   # the fade entrance is over, and the first frames have shown how swaps behave

e2e_shot before
e2e_click "$GAME_X" "$BAR_Y"
sleep 0.5
e2e_shot open
[ "$(e2e_changed before open "$POPUP")" -gt 2000 ] || fail "the Game menu did not open over the room"
e2e_keys Escape
sleep 0.6
e2e_shot after
sleep 0.5
e2e_shot later

for rect in $OUTSIDE; do
    changed=$(e2e_changed before after "$rect")
    [ "$changed" -eq 0 ] || fail "$changed pixels of $rect changed after the menu closed"
    changed=$(e2e_changed before later "$rect")
    [ "$changed" -eq 0 ] || fail "$changed pixels of $rect changed while the banner wobbled"
done
[ "$(e2e_changed after later "$BANNER")" -gt 500 ] || fail "the banner stopped wobbling"

# The closed menu's title stays lit under the pointer; with the pointer off the bar, the bar is
# as it began.
[ "$(e2e_changed before later "$BAR")" -gt 20 ] || fail "the closed menu's title was not lit"
e2e_pointer 350 300
sleep 0.5
e2e_shot away
changed=$(e2e_changed before away "$BAR")
[ "$changed" -eq 0 ] || fail "$changed pixels of the menu bar kept the highlight"
note "the menu left no trace, the banner kept moving and the bar lost its highlight"
