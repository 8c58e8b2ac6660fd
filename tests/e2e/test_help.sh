# The Help menu as a player uses it with the mouse: the Rules box and the About box show their
# texts where their layouts put them, Escape closes each, the game keeps rising behind the
# Rules box and its keys go to the box, and the About box's link hands the manual's file URL
# to the desktop's opener and leaves the box open.
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"

MANUAL="$(cd "$(dirname "$0")/../.." && pwd)/docs/manual.html"
# The dialogs' font, from fonts-liberation2; fontconfig's fc-match may be missing.
FONT=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
[ -f "$FONT" ] || FONT=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
[ -f "$FONT" ] || FONT=$(fc-match -f '%{file}' 'Liberation Sans' 2>/dev/null || true)
[ -f "$FONT" ] || fail "Liberation Sans is not installed (fonts-liberation2)"
OPENED="$E2E_TMP/opened"

# Dialog units to window pixels. A dialog's client area starts under the menu bar (19 rows)
# and its caption (26.4 rows); the factors are Liberation Sans's base units at 10 and 8
# points, as the dialog layout measures them.
ORIGIN_X=1
ORIGIN_Y=45.4
RULES_SX=1.801
RULES_SY=1.859
ABOUT_SX=1.420
ABOUT_SY=1.487
RULES_LINE=14.87   # text line height at 10 points

# dlu_rect SX SY X Y W H [GROW]: a dialog item's box as a window rectangle, grown by GROW pixels.
dlu_rect() {
    awk -v sx="$1" -v sy="$2" -v x="$3" -v y="$4" -v w="$5" -v h="$6" -v g="${7:-2}" \
        -v ox="$ORIGIN_X" -v oy="$ORIGIN_Y" 'BEGIN {
        printf "%dx%d+%d+%d", w * sx + 2 * g, h * sy + 2 * g, ox + x * sx - g, oy + y * sy - g }'
}

# ink SHOT RECT: "width left" of the dark text inside a rectangle, "0 0" when there is none.
ink() {
    local box
    box=$(convert "$E2E_TMP/$1.png" -crop "$2" +repage -colorspace Gray -threshold 55% -negate \
        -format '%@' info: 2>/dev/null)
    case "$box" in
        0x0*|"") echo "0 0" ;;
        *) awk -v b="$box" 'BEGIN { split(b, p, /[x+]/); print p[1], p[3] }' ;;
    esac
}

# rendered TEXT POINTS: the width the text takes when drawn with the dialog font.
rendered() { convert -font "$FONT" -density 96 -pointsize "$2" label:"$1" -trim -format '%w' info:; }

# dialog_up SHOT RECT: the rectangle is mostly the dialogs' light grey.
dialog_up() {
    local grey
    grey=$(convert "$E2E_TMP/$1.png" -crop "$2" +repage -fill black +opaque 'rgb(242,242,242)' \
        -fill white -opaque 'rgb(242,242,242)' -colorspace Gray -format '%[fx:mean]' info:)
    above "$grey" 0.6
}
rules_up() { e2e_shot probe && dialog_up probe "$RULES_AREA"; }
rules_gone() { e2e_shot probe && ! dialog_up probe "$RULES_AREA"; }
about_up() { e2e_shot probe && dialog_up probe "$ABOUT_AREA"; }
about_gone() { e2e_shot probe && ! dialog_up probe "$ABOUT_AREA"; }

# Checks of one text item. Single lines: the text starts at its box's left edge (or sits in
# its middle) and is as long as the text drawn with the font, within the rendering's spread;
# the ratio of the two lengths is collected to compare all lines of a box.
RATIOS=""
check_line() {   # check_line SHOT SX SY POINTS left|centre TEXT X Y W H
    local shot=$1 sx=$2 sy=$3 pt=$4 align=$5 text=$6 rect width left want
    rect=$(dlu_rect "$sx" "$sy" "$7" "$8" "$9" "${10}")
    read -r width left <<<"$(ink "$shot" "$rect")"
    [ "$width" -gt 0 ] || fail "no text where \"$text\" belongs ($rect)"
    want=$(rendered "$text" "$pt")
    case "$align" in
        left) [ "$left" -le 5 ] || fail "\"$text\" does not start at its box's left edge (ink at +$left in $rect)" ;;
        centre) awk -v l="$left" -v w="$width" -v box="$rect" 'BEGIN { split(box, p, /[x+]/);
                    m = l + w / 2 - p[1] / 2; exit !(m > -5 && m < 5) }' ||
                    fail "\"$text\" is not centred in $rect (ink $width wide at +$left)" ;;
    esac
    RATIOS="$RATIOS $(awk -v a="$width" -v b="$want" 'BEGIN { printf "%.4f", a / b }')"
    note "  \"$text\": $width px (drawn alone $want)"
}
# All lines of a box have the same ratio of shown to drawn length, up to hinting.
check_ratios() {
    awk -v list="$RATIOS" -v what="$1" 'BEGIN {
        n = split(list, r, " "); lo = 9; hi = 0
        for (i = 1; i <= n; i++) { if (r[i] < lo) lo = r[i]; if (r[i] > hi) hi = r[i] }
        if (lo < 0.8 || hi > 1.1 || hi - lo > 0.06) {
            printf "the texts of the %s are not the expected ones: length ratios %s\n", what, list > "/dev/stderr"
            exit 1
        } }' || fail "wrong texts in the $1"
    RATIOS=""
}
# Lines of a wrapped text: ink in the rows that should hold text, none in the empty ones.
check_rows() {   # check_rows SHOT WHAT X Y W PATTERN, PATTERN like "1 1" or "1 0 1 0 1"
    local shot=$1 what=$2 row=0 flag rect width left
    for flag in $6; do
        rect=$(awk -v sx="$RULES_SX" -v sy="$RULES_SY" -v x="$3" -v y="$4" -v w="$5" -v i="$row" \
            -v line="$RULES_LINE" -v ox="$ORIGIN_X" -v oy="$ORIGIN_Y" 'BEGIN {
            printf "%dx%d+%d+%d", w * sx, line - 4, ox + x * sx, oy + y * sy + i * line + 2 }')
        read -r width left <<<"$(ink "$shot" "$rect")"
        if [ "$flag" = 1 ] && [ "$width" -lt 100 ]; then fail "$what: no text in its line $((row + 1)) ($rect)"; fi
        if [ "$flag" = 0 ] && [ "$width" -gt 0 ]; then fail "$what: line $((row + 1)) should be empty ($rect)"; fi
        row=$((row + 1))
    done
}

RULES_AREA=$(dlu_rect $RULES_SX $RULES_SY 0 0 357 230 -10)
ABOUT_AREA=$(dlu_rect $ABOUT_SX $ABOUT_SY 0 0 186 111 -10)

# The desktop's opener, as the game finds it on PATH: it only writes down what it was asked.
mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$OPENED"
EOF
chmod +x "$E2E_TMP/bin/xdg-open"

e2e_start_x
e2e_launch PATH="$E2E_TMP/bin:$PATH"
e2e_wait_window

note "a game runs; Help/Rules opens the Rules box over it"
e2e_keys F2
e2e_until 30 eval 'e2e_shot before && [ "$(column_top before)" -gt 0 ]' || fail "no column after F2"
top_before=$(column_top before)
started=$SECONDS
e2e_click "$HELP_X" "$BAR_Y"
e2e_click 120 "$(popup_row_y 0)"
e2e_until 15 rules_up || fail "Help/Rules showed no dialog"
e2e_shot rules
# The caption and the texts, item by item.
check_line rules $RULES_SX $RULES_SY 10 left "Rules:" 7 21 21 8
check_line rules $RULES_SX $RULES_SY 10 left "-Arrange the blocks in the column by flipping the two blocks marked by the cursor." 20 78 334 9
check_line rules $RULES_SX $RULES_SY 10 left "-Move the cursor using the Arrow Keys." 20 91 333 8
check_line rules $RULES_SX $RULES_SY 10 left "-Flip two blocks by pressing the Space Bar.  (You can only flip blocks horizontally, not vertically)" 20 103 334 8
check_line rules $RULES_SX $RULES_SY 10 left "-Request new rows to rise from the ground by pressing SHIFT." 20 115 317 8
check_line rules $RULES_SX $RULES_SY 10 left "Scoring:" 7 129 26 8
check_ratios "Rules box"
check_rows rules "rule 1" 20 35 334 "1 1"
check_rows rules "rule 2" 20 56 334 "1 1"
check_rows rules "the scoring text" 20 141 332 "1 0 1 0 1"
caption=$(ink rules 200x20+4+22)
[ "${caption% *}" -ge 60 ] || fail "the Rules box has no caption"

note "the game goes on behind the box, and its keys stay with the box"
e2e_keys p Left
sleep 8
e2e_shot rules_later
dialog_up rules_later "$RULES_AREA" || fail "the Rules box closed on P or Left"
foot=$(e2e_changed rules rules_later 220x14+240+475)
note "  column foot under the box: $foot pixels changed in 8 s"
[ "$foot" -gt 50 ] || fail "the column does not move behind the Rules box ($foot pixels changed)"
sleep $(( started + 16 - SECONDS > 0 ? started + 16 - SECONDS : 0 ))
e2e_keys Escape
e2e_until 10 rules_gone || fail "Escape did not close the Rules box"
e2e_shot after_rules
top_after=$(column_top after_rules)
note "  column top at row $top_before before the box, $top_after after it ($((SECONDS - started)) s)"
[ "$top_after" -gt 0 ] || fail "no column after the Rules box closed: P reached the game"
[ $((top_before - top_after)) -ge 10 ] || fail "the column did not rise while the Rules box was open ($top_before then $top_after)"

note "Help/About: the version, the credits and the manual's link"
e2e_click "$HELP_X" "$BAR_Y"
e2e_click 120 "$(popup_row_y 1)"
e2e_until 15 about_up || fail "Help/About showed no dialog"
e2e_pointer 250 140
sleep 0.5
e2e_shot about
version=$(sed -n 's/^project(spindrel VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
check_line about $ABOUT_SX $ABOUT_SY 8 left "Spindrel v$version" 67 7 80 8
# (The creator's line is judged in a narrower box centred alike, clear of the icon.)
check_line about $ABOUT_SX $ABOUT_SY 8 centre "Created by the Spindrel developers" 28 20 131 10
check_line about $ABOUT_SX $ABOUT_SY 8 centre "Game idea: the classic panel-swapping puzzle" 5 35 176 8
check_line about $ABOUT_SX $ABOUT_SY 8 centre "Block design: the Spindrel developers" 28 48 131 8
check_ratios "About box"
caption=$(ink about 200x20+4+22)
[ "${caption% *}" -ge 60 ] || fail "the About box has no caption"

LINK_RECT=$(dlu_rect $ABOUT_SX $ABOUT_SY 23 74 146 8)
blue() { e2e_count "$1" "$LINK_RECT" blue; }
link_blue=$(blue about)
[ "$link_blue" -ge 100 ] || fail "no blue link text in the About box ($link_blue blue pixels)"
link_x=$(awk -v r="$LINK_RECT" 'BEGIN { split(r, p, /[x+]/); print p[3] + 30 }')
link_y=$(awk -v r="$LINK_RECT" 'BEGIN { split(r, p, /[x+]/); print p[4] + int(p[2] / 2) }')
e2e_pointer "$link_x" "$link_y"
sleep 0.5
e2e_shot about_hover
e2e_pointer 250 140
sleep 0.5
e2e_shot about_left
hover_blue=$(blue about_hover)
left_blue=$(blue about_left)
note "  link: $link_blue blue pixels, $hover_blue under the pointer, $left_blue after it left"
[ "$hover_blue" -ge $((link_blue + 60)) ] || fail "the link is not underlined under the pointer ($link_blue then $hover_blue blue pixels)"
[ "$left_blue" -le $((link_blue + 10)) ] || fail "the link stays underlined after the pointer left ($left_blue blue pixels)"

note "a click on the link asks the opener for the manual and leaves the box open"
e2e_click "$link_x" "$link_y"
e2e_until 10 test -s "$OPENED" || fail "the link's click did not call the URL opener"
url=$(head -n 1 "$OPENED")
note "  opener got: $url"
case "$url" in
    file:///*/manual.html) ;;
    *) fail "the opener got \"$url\", not the manual's file URL" ;;
esac
path=$(printf '%b' "$(sed 's/%\([0-9A-Fa-f][0-9A-Fa-f]\)/\\x\1/g' <<<"${url#file://}")")
# A build run from its tree opens the tree's manual; an installed one, the copy installed.
case "$path" in
    "$MANUAL") ;;
    */share/spindrel/manual/manual.html) [ -f "$path" ] || fail "the URL $url names no file" ;;
    *) fail "the URL $url is not the manual docs/manual.html" ;;
esac
sleep 1
about_up || fail "the About box closed when its link was clicked"
e2e_click "$link_x" "$link_y"
e2e_until 10 eval '[ "$(wc -l <"$OPENED")" -ge 2 ]' || fail "a second click on the link did not open the manual again"
[ "$(sed -n 2p "$OPENED")" = "$url" ] || fail "the second click opened \"$(sed -n 2p "$OPENED")\""
# The link's text is the address it opens.
read -r shown _ <<<"$(ink about "$LINK_RECT")"
drawn=$(rendered "$url" 8)
awk -v a="$shown" -v b="$drawn" 'BEGIN { r = a / b; exit !(r > 0.8 && r < 1.1) }' ||
    fail "the link's text is not the URL it opens ($shown px shown, $drawn px for $url)"

e2e_pointer 250 140
e2e_keys Escape
e2e_until 10 about_gone || fail "Escape did not close the About box"
note "pass"
