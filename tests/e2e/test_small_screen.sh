# On a 640 x 480 screen, smaller than the game's window, the Rules box stays whole inside the
# screen: its frame shows on all four sides, its contents scroll, and once scrolled its OK
# button can be seen and clicked.
source "$(dirname "$0")/xvfb_session.sh"

e2e_start_x 640x480x24

screen_shot() { import -window root "$E2E_TMP/$1.png"; }

# Where pixels of one colour lie in a screenshot: "left top right bottom count", and how
# many of them stand on the box's own left, right and bottom edges.
colour_box() {
    /usr/bin/python3 - "$E2E_TMP/$1.png" "$2" "$3" "$4" <<'PY'
import sys
from PIL import Image
img = Image.open(sys.argv[1]).convert("RGB")
want = tuple(int(v) for v in sys.argv[2:5])
w, h = img.size
px = img.load()
pts = [(x, y) for y in range(h) for x in range(w) if px[x, y] == want]
if not pts:
    print("none")
    sys.exit()
xs = [p[0] for p in pts]
ys = [p[1] for p in pts]
l, t, r, b = min(xs), min(ys), max(xs), max(ys)
left = sum(1 for x, y in pts if x == l)
right = sum(1 for x, y in pts if x == r)
bottom = sum(1 for x, y in pts if y == b)
print(l, t, r, b, len(pts), left, right, bottom)
PY
}

e2e_launch
e2e_wait_window
sleep 0.5
e2e_pointer 300 300
xdotool key alt+h
sleep 0.4
xdotool key r
sleep 1
screen_shot rules

note "the frame of the top dialog shows on all four sides"
read -r l t r b _ left right bottom <<<"$(colour_box rules 24 131 215)"
[ "$l" != none ] || fail "no dialog frame on the screen"
note "frame from ($l, $t) to ($r, $b)"
height=$(( b - t + 1 ))
width=$(( r - l + 1 ))
[ "$left" -ge $(( height * 9 / 10 )) ] && [ "$right" -ge $(( height * 9 / 10 )) ] \
    && [ "$bottom" -ge $(( width * 9 / 10 )) ] \
    || fail "the dialog runs off the screen: edges of $left, $right and $bottom pixels for a $width x $height frame"

note "scrolled to the end, the OK button shows and closes the box"
xdotool mousemove $(( (l + r) / 2 )) $(( (t + b) / 2 ))
# Down with the wheel, right with Shift and the wheel.
for _ in $(seq 15); do xdotool click 5; done
xdotool keydown shift
for _ in $(seq 15); do xdotool click 5; done
xdotool keyup shift
sleep 0.5
screen_shot scrolled
read -r bl bt br bb count _ <<<"$(colour_box scrolled 0 120 215)"
[ "$bl" != none ] && [ "$count" -gt 40 ] || fail "no OK button after scrolling"
note "OK button from ($bl, $bt) to ($br, $bb)"
xdotool mousemove $(( (bl + br) / 2 )) $(( (bt + bb) / 2 ))
sleep 0.2
xdotool click 1
sleep 0.8
screen_shot closed
[ "$(colour_box closed 24 131 215)" = none ] || fail "clicking OK did not close the Rules box"
note "pass"
