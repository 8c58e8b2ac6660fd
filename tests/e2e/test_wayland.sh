# Native Wayland: the real game under a real compositor (weston, nested in Xvfb through its
# X11 back end) with SDL_VIDEODRIVER=wayland. Its toplevel carries the desktop id as its app
# id, it draws the welcome screen, F2 starts a game that is drawn, [ tilts the view, and
# SIGTERM ends it cleanly. Skipped, with a line saying why, where weston cannot start.
source "$(dirname "$0")/xvfb_session.sh"

skip() { echo "SKIP: $* (the Wayland test did not run)"; exit 0; }
command -v weston >/dev/null || skip "weston is not installed (apt-get install weston)"

e2e_start_x 1280x1024x24
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=spindrel-wayland
# No panel: nothing of the desktop's own to click or to take the keyboard.
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n' >"$E2E_TMP/weston.ini"
weston --config="$E2E_TMP/weston.ini" --backend=x11-backend.so --socket="$socket" --width=1200 --height=960 --idle-time=0 \
    >"$E2E_TMP/weston.log" 2>&1 &
weston_pid=$!
trap 'status=$?; kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; (exit $status); e2e_cleanup' EXIT
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || skip "weston could not start: $(tail -n 3 "$E2E_TMP/weston.log")"
sleep 1   # its shell paints the desktop

shot() { import -window root "$E2E_TMP/$1.png"; }
# The part of weston's output where its first toplevel goes.
area=640x480+280+240
shot desktop

WAYLAND_DEBUG=client WAYLAND_DISPLAY=$socket SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy \
    HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data" \
    env -u DISPLAY "$E2E_EXE" >"$E2E_TMP/game.out" 2>"$E2E_TMP/wayland.log" &
game=$!
GAME_PID=$game

# The welcome screen: the game's frame covers much of the desktop.
welcome=0
for _ in $(seq 60); do
    kill -0 "$game" 2>/dev/null || fail "the game ended under Wayland: $(grep -v '^\[' "$E2E_TMP/wayland.log" | tail -n 3)"
    sleep 0.5
    shot welcome
    welcome=$(e2e_changed desktop welcome "$area")
    [ "$welcome" -gt 100000 ] && break
done
[ "$welcome" -gt 100000 ] || fail "no welcome screen drawn under Wayland ($welcome px changed)"
grep -q 'set_app_id("io.github.spindrel.spindrel")' "$E2E_TMP/wayland.log" ||
    fail "the window's app id is not the desktop id: $(grep -o 'set_app_id([^)]*)' "$E2E_TMP/wayland.log" | head -n1)"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Spindrel!")' "$E2E_TMP/wayland.log" || fail "the toplevel is not titled Spindrel!"
note "app id and welcome screen"

# X gives xdotool's keys to weston's window, under the pointer; weston gives them to the
# game, which it gave the keyboard to as the window opened.
xdotool mousemove 600 480
sleep 0.5
grep -q 'wl_keyboard@[0-9]*\.enter' "$E2E_TMP/wayland.log" || fail "weston gave the game no keyboard"
shot before_f2
xdotool key F2
started=0
for _ in $(seq 20); do
    sleep 0.3
    shot game
    started=$(e2e_changed before_f2 game "$area")
    [ "$started" -gt 20000 ] && break
done
[ "$started" -gt 20000 ] || fail "F2 started no game that was drawn ($started px changed)"
note "F2 starts a game, drawn"

sleep 1
shot untilted
xdotool keydown bracketleft
sleep 1.5
shot tilted
xdotool keyup bracketleft
tilt=$(e2e_changed untilted tilted "$area")
[ "$tilt" -gt 20000 ] || fail "[ did not tilt the view under Wayland ($tilt px changed)"
note "[ tilts"

kill -TERM "$game"
status=0
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && { kill -KILL "$game"; fail "SIGTERM did not end the game under Wayland"; }
wait "$game" || status=$?
[ "$status" = 0 ] || fail "the game ended with status $status on SIGTERM under Wayland"
note "pass"
