# Twice the density: on a 192-dpi screen (and with GDK_SCALE=2 on a 96-dpi one) the menu bar,
# its pop-ups and the dialogs are drawn twice as large as on the 96-dpi screen; the window
# doubles to 1400 x 1200 where the screen has room, and keeps 700 x 600 on a 1920 x 1080 one,
# where a dialog too large for it is drawn at the plain size instead: all of it, caption and
# frame with the text and buttons (so too with GDK_SCALE=2 there, and on a 1280 x 800 screen
# at 216 dpi).
source "$(dirname "$0")/xvfb_session.sh"

# run SCREEN DPI NAME [VAR=value...]: starts the game there and leaves WIN set.
run() {
    E2E_SCREEN=$1 E2E_DPI=$2
    local name=$3
    shift 3
    e2e_start_x
    e2e_launch "$@"
    e2e_wait_window
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    SIZE="${WIDTH}x$HEIGHT"
    import -window root -crop "${WIDTH}x$HEIGHT+$WIN_X+$WIN_Y" +repage "$E2E_TMP/$name.png"
}
stop() {
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=""
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
}
# The menu bar's height: the white rows from the top at x = 300.
bar_height() {
    convert "$E2E_TMP/$1.png" -crop 1x80+300+0 +repage -colorspace Gray -threshold 97% txt:- \
        | awk -F'[,:]' 'NR > 1 && /#FFFFFF|white|255/ { n = $2 + 1; next } NR > 1 { exit } END { print n + 0 }'
}
# The width of the Rules box: what changed along a row through it when it opened.
rules_width() {
    local row=$1
    convert "$E2E_TMP/$2.png" "$E2E_TMP/$3.png" -compose difference -composite \
        -crop "2000x1+0+$row" +repage -colorspace Gray -threshold 12% -format '%@' info: | cut -dx -f1
}
# The Rules box's caption in a screenshot: the rows of its top frame (the blue of a dialog on
# top) and of the white caption bar under it, down a column right of the caption's text.
caption_rows() {
    local geo w x y
    geo=$(convert "$E2E_TMP/$1.png" -fill black +opaque 'rgb(24,131,215)' -format '%@' info:)
    w=${geo%%x*}
    x=$(cut -d+ -f2 <<<"$geo")
    y=$(cut -d+ -f3 <<<"$geo")
    convert "$E2E_TMP/$1.png" -crop "1x120+$(( x + w * 6 / 10 ))+$y" +repage txt:- | awk '
        NR == 1 || done { next }
        /#1883D7/ && white == 0 { frame++; next }
        /#FFFFFF/ { white++; next }
        { done = 1 }
        END { print frame + 0 "/" white + 0 }'
}
open_rules() {
    local scale=$1
    import -window root -crop "$SIZE+$WIN_X+$WIN_Y" +repage "$E2E_TMP/$2_before.png"
    e2e_click $(( HELP_X * scale )) $(( BAR_Y * scale ))
    e2e_keys r
    sleep 0.5
    import -window root -crop "$SIZE+$WIN_X+$WIN_Y" +repage "$E2E_TMP/$2_rules.png"
    e2e_keys Escape
}

note "96 dpi: the plain sizes"
run 1920x1080x24 96 plain
[ "$SIZE" = "700x600" ] || fail "the window opened at $SIZE on a 96-dpi screen"
plain_bar=$(bar_height plain)
open_rules 1 plain
plain_rules=$(rules_width 150 plain_before plain_rules)
plain_caption=$(caption_rows plain_rules)
stop
note "menu bar $plain_bar px, Rules box $plain_rules px wide, frame/caption rows $plain_caption"

note "192 dpi on 1920 x 1080: everything drawn twice as large, the window kept"
run 1920x1080x24 192 hidpi
[ "$SIZE" = "700x600" ] || fail "the window opened at $SIZE where 1400 x 1200 does not fit"
hidpi_bar=$(bar_height hidpi)
open_rules 2 hidpi
hidpi_rules=$(rules_width 150 hidpi_before hidpi_rules)
hidpi_caption=$(caption_rows hidpi_rules)
cp "$E2E_TMP/hidpi_rules.png" "$E2E_TMP/hidpi_rules_kept.png"
stop
note "menu bar $hidpi_bar px, Rules box $hidpi_rules px wide, frame/caption rows $hidpi_caption"
[ "$hidpi_caption" = "$plain_caption" ] ||
    fail "the plain-size Rules box has a frame/caption of $hidpi_caption rows, $plain_caption at 96 dpi"
ratio_ok() { awk -v a="$1" -v b="$2" 'BEGIN { r = a / b; exit !(r > 1.8 && r < 2.2) }'; }
ratio_ok "$hidpi_bar" "$plain_bar" || fail "the menu bar is $hidpi_bar px at 192 dpi, $plain_bar at 96"
[ "$hidpi_rules" -le 700 ] && [ "$hidpi_rules" -ge $(( plain_rules * 9 / 10 )) ] \
    || fail "the Rules box is $hidpi_rules px wide in the 700-pixel window, $plain_rules at 96 dpi"

note "192 dpi on 3000 x 2000: the window doubles"
run 3000x2000x24 192 big
[ "$SIZE" = "1400x1200" ] || fail "the window opened at $SIZE on a large 192-dpi screen"
big_bar=$(bar_height big)
ratio_ok "$big_bar" "$plain_bar" || fail "the menu bar is $big_bar px in the large window"
open_rules 2 big
big_rules=$(rules_width 300 big_before big_rules)
note "menu bar $big_bar px, Rules box $big_rules px wide"
ratio_ok "$big_rules" "$plain_rules" || fail "the Rules box is $big_rules px wide at 192 dpi, $plain_rules at 96"
e2e_keys F2
sleep 1
import -window root -crop "1400x1200+$WIN_X+$WIN_Y" +repage "$E2E_TMP/big_game.png"
stop

note "GDK_SCALE=2 at 96 dpi"
run 1920x1080x24 96 gdk GDK_SCALE=2
gdk_bar=$(bar_height gdk)
open_rules 2 gdk
gdk_caption=$(caption_rows gdk_rules)
stop
ratio_ok "$gdk_bar" "$plain_bar" || fail "GDK_SCALE=2 gave a menu bar of $gdk_bar px"
[ "$gdk_caption" = "$plain_caption" ] ||
    fail "with GDK_SCALE=2 the plain-size Rules box has a frame/caption of $gdk_caption rows"

note "216 dpi on 1280 x 800: the window kept, the Rules box plain throughout"
run 1280x800x24 216 dense
[ "$SIZE" = "700x600" ] || fail "the window opened at $SIZE on a 1280 x 800 screen"
open_rules 2 dense
dense_caption=$(caption_rows dense_rules)
stop
[ "$dense_caption" = "$plain_caption" ] ||
    fail "at 216 dpi the plain-size Rules box has a frame/caption of $dense_caption rows"

note "pass"
