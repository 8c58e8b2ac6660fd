# The game starts in its window: on time, 700 x 600 and not resizable, with its icon in the
# sizes a title bar picks from, the welcome sound and a lit scene under a menu bar; File/Exit
# ends it with status 0.
source "$(dirname "$0")/xvfb_session.sh"

e2e_start_x
e2e_launch
e2e_wait_window
note "window after $E2E_WINDOW_MS ms"
[ "$E2E_WINDOW_MS" -le 1000 ] || fail "the window took $E2E_WINDOW_MS ms to appear"

eval "$(xdotool getwindowgeometry --shell "$WIN")"
[ "$WIDTH" = 700 ] && [ "$HEIGHT" = 600 ] || fail "window is ${WIDTH}x$HEIGHT, not 700x600"
hints=$(xprop -id "$WIN" WM_NORMAL_HINTS)
grep -q "minimum size: 700 by 600" <<<"$hints" && grep -q "maximum size: 700 by 600" <<<"$hints" \
    || fail "the window can be resized: $hints"

# The icon in three sizes, the 16-pixel one the desktop's own drawing for that size, pixel
# for pixel (ARGB values, as the property holds them).
sizes=$(xprop -id "$WIN" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" | tr '\n' ' ')
[ "$sizes" = "Icon (64 x 64) Icon (32 x 32) Icon (16 x 16) " ] || fail "the window's icon sizes: $sizes"
xprop -id "$WIN" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr ',' '\n' | tr -d ' ' \
    | tail -n 256 >"$E2E_TMP/icon16.window"
convert "$(dirname "$0")/../../resources/icons/hicolor/16x16/spindrel.png" -depth 8 rgba:- \
    | od -An -v -tu1 | tr -s ' \n' '\n' | grep . \
    | awk '{ v[NR % 4] = $1 } NR % 4 == 0 { printf "%.0f\n", v[0] * 16777216 + v[1] * 65536 + v[2] * 256 + v[3] }' \
    >"$E2E_TMP/icon16.png"
cmp -s "$E2E_TMP/icon16.window" "$E2E_TMP/icon16.png" || fail "the 16-pixel window icon is not the 16-pixel drawing"

# The welcome sound reaches the audio device.
peak=0
for _ in $(seq 30); do
    peak=$(e2e_audio_peak 0)
    [ "$peak" -gt 1000 ] && break
    sleep 0.1
done
[ "$peak" -gt 1000 ] || fail "no welcome sound was played (peak $peak)"

sleep 1
e2e_shot start
scene=$(e2e_mean start 700x560+0+30)
above "$scene" 0.1 || fail "the scene is black (mean $scene)"
bar=$(e2e_mean start 700x17+0+1)
above "$bar" 0.8 || fail "no light menu bar at the top (mean $bar)"
ink=$(e2e_darkest start 120x17+0+1)
above 0.3 "$ink" || fail "the menu bar has no titles (darkest $ink)"

# File/Exit with the mouse.
e2e_click "$FILE_X" "$BAR_Y"
e2e_shot file_menu
e2e_click 40 "$(popup_row_y 1)"
e2e_wait_exit 5
status=$E2E_EXIT_STATUS
[ "$status" = 0 ] || fail "File/Exit ended the game with status $status"
note "pass"
