# Full screen on a 1920 x 1080 screen: F11 fills it, the menu bar stays at the top with Full
# Screen checked, the scene keeps its proportions with the column in the middle, a dialog
# opens in the middle; F11 goes back to the 700 x 600 window where it was, Alt+Enter toggles
# as F11 does, and the game keeps playing through every change of size.
source "$(dirname "$0")/xvfb_session.sh"

E2E_SCREEN=1920x1080x24
e2e_start_x
e2e_launch
e2e_wait_window
sleep 0.5

geometry() {
    local WIDTH HEIGHT X Y WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    echo "$WIDTH $HEIGHT $X $Y"
}
screen_shot() { import -window root "$E2E_TMP/$1.png"; }
# The box (W H X Y) of what differs between two screenshots.
changed_box() {
    convert "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" -compose difference -composite \
        -colorspace Gray -threshold 12% -format '%@' info: | tr 'x+' '  '
}

note "the window as it opens"
read -r w h x y <<<"$(geometry)"
[ "$w $h" = "700 600" ] || fail "the window opened at ${w}x$h"
e2e_keys F2
sleep 0.5
e2e_keys p
sleep 0.5
screen_shot win_paused
e2e_keys p
sleep 0.5
screen_shot win_game
read -r bw bh bx by <<<"$(changed_box win_paused win_game)"
note "window: the banner and column span ${bw}x$bh at $bx,$by"

note "F11: the whole screen"
e2e_keys F11
sleep 0.8
read -r fw fh fx fy <<<"$(geometry)"
[ "$fw $fh $fx $fy" = "1920 1080 0 0" ] || fail "F11 gave ${fw}x$fh at $fx,$fy"
e2e_keys p
sleep 0.5
screen_shot full_paused
e2e_keys p
sleep 0.5
screen_shot full_game
read -r cw ch cx cy <<<"$(changed_box full_paused full_game)"
note "full screen: the column and banner span ${cw}x$ch at $cx,$cy"
centre=$(( cx + cw / 2 ))
[ "$centre" -gt 900 ] && [ "$centre" -lt 1020 ] || fail "the column is not in the middle (centre $centre)"
# The same lens on a taller viewport: the picture grows with the height, never wider alone.
awk -v a="$cw" -v b="$ch" -v c="$bw" -v d="$bh" 'BEGIN { r = (a / b) / (c / d); exit !(r > 0.85 && r < 1.15) }' \
    || fail "the scene is stretched: ${cw}x$ch in full screen against ${bw}x$bh in the window"
bar=$(convert "$E2E_TMP/full_game.png" -crop 1920x12+0+3 +repage -colorspace Gray -format '%[fx:mean]' info:)
above "$bar" 0.9 || fail "no menu bar at the top of the screen (brightness $bar)"

note "the Game menu has Full Screen checked"
e2e_click "$GAME_X" "$BAR_Y"
screen_shot full_menu
e2e_keys Escape Escape
row=$(popup_row_y 4)
mark=$(convert "$E2E_TMP/full_menu.png" -crop "20x12+36+$(( row - 6 ))" +repage -colorspace Gray -format '%[fx:minima]' info:)
above 0.35 "$mark" || fail "Full Screen is not checked in full screen ($mark)"

note "a dialog opens in the middle of the screen"
screen_shot before_rules
e2e_click "$HELP_X" "$BAR_Y"
e2e_keys r
sleep 0.5
screen_shot rules
e2e_keys Escape
read -r dw dh dx dy <<<"$(changed_box before_rules rules)"
note "the Rules box spans ${dw}x$dh at $dx,$dy"
middle=$(( dx + dw / 2 ))
[ "$middle" -gt 860 ] && [ "$middle" -lt 1060 ] || fail "the Rules box is not in the middle ($middle)"

note "F11 again: the window where it was; Alt+Enter toggles too"
e2e_keys F11
sleep 0.8
read -r w2 h2 x2 y2 <<<"$(geometry)"
[ "$w2 $h2 $x2 $y2" = "$w $h $x $y" ] || fail "back from full screen at ${w2}x$h2 $x2,$y2, not ${w}x$h $x,$y"
e2e_keys alt+Return
sleep 0.8
read -r aw ah _ _ <<<"$(geometry)"
[ "$aw $ah" = "1920 1080" ] || fail "Alt+Enter gave ${aw}x$ah"
e2e_keys alt+Return
sleep 0.8
read -r aw ah _ _ <<<"$(geometry)"
[ "$aw $ah" = "700 600" ] || fail "Alt+Enter did not go back (${aw}x$ah)"

note "the game still plays in the window"
e2e_shot back1
COLUMN=300x330+200+130   # the column in front of the camera
e2e_climbs back1 back2 "the column stopped after the size changes"

note "pass"
