#!/usr/bin/env bash
# The About box's link with a desktop opener that takes its time and then fails: the game
# does not wait for it (it goes on ticking and painting), the player is told in a box once
# the opener has ended, even after the About box has closed, and no defunct opener is left.
# Usage: bash test_url_opener.sh path/to/spindrel
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"
source "$(dirname "$0")/name_box.sh"

OPENED="$E2E_TMP/opened"
mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/xdg-open" <<EOF2
#!/bin/sh
printf '%s\n' "\$*" >>"$OPENED"
sleep 1.5
exit 4
EOF2
chmod +x "$E2E_TMP/bin/xdg-open"

# The link of the About box, in window pixels: dialog units (23, 74, 146 x 8) from the box's
# client corner under the menu bar and caption, at the 8-point font's base units.
LINK_X=$(awk 'BEGIN { print int(1 + 23 * 1.420 + 40) }')
LINK_Y=$(awk 'BEGIN { print int(45.4 + 78 * 1.487) }')

# Paint times (microseconds) from the frame trace, from the given one on.
paints_since() { awk -v from="$1" '$1 == "paint" && $2 >= from { print $2 }' "$E2E_TMP/game.err"; }
last_paint() { awk '$1 == "paint" { t = $2 } END { print t + 0 }' "$E2E_TMP/game.err"; }

e2e_start_x
e2e_launch PATH="$E2E_TMP/bin:$PATH" SPINDREL_FRAME_TRACE=1
e2e_wait_window
sleep 1
note "a game runs; Help/About, and a click on the link"
e2e_keys F2
e2e_click "$HELP_X" "$BAR_Y"
e2e_click 120 "$(popup_row_y 1)"
e2e_until 15 box_up || fail "Help/About showed no dialog"
e2e_pointer "$LINK_X" "$LINK_Y"
sleep 0.3
from=$(last_paint)
xdotool click 1
e2e_until 5 test -s "$OPENED" || fail "the link's click did not call the opener"
note "the About box closes while the opener still runs"
sleep 0.2
xdotool key Escape
e2e_until 3 box_gone || fail "Escape did not close the About box while the opener ran"
e2e_until 10 box_up || fail "the player was not told that the opener failed"
e2e_shot told
note "the message box is up $(( ( $(last_paint) - from ) / 1000 )) ms after the click"

# Every paint from the click until the box: never a gap of a freeze.
gap=$(paints_since "$from" | awk 'NR > 1 && $1 - p > g { g = $1 - p } { p = $1; n++ } END { print int(g / 1000), n + 0 }')
read -r worst count <<<"$gap"
note "  $count paints, the longest gap between two $worst ms"
[ "$count" -ge 30 ] || fail "the game painted $count frames while the opener ran"
[ "$worst" -lt 300 ] || fail "the game stopped painting for $worst ms while the opener ran"

defunct=$(ps -o stat= --ppid "$GAME_PID" | grep -c '^Z' || true)
[ "$defunct" -eq 0 ] || fail "$defunct defunct opener(s) left: $(ps -o pid,stat,comm --ppid "$GAME_PID")"
xdotool key Return
e2e_until 5 box_gone || fail "Return did not close the message box"
kill -0 "$GAME_PID" || fail "the game ended"
note "pass"
