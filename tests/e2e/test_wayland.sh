# Native Wayland: the real game under a real compositor (weston, nested in Xvfb through its
# X11 back end) with SDL_VIDEODRIVER=wayland. Its toplevel carries the desktop id as its app
# id, it draws the welcome screen, F2 starts a game that is drawn, the tilt keys work by
# place and by character on a German layout (AltGr+8 types [ there, a plain 8 does not
# tilt), and SIGTERM ends it cleanly. Under weston's headless back end, which offers no seat,
# it says so and exits instead of crashing. Skipped, with a line saying why, where weston
# cannot start.
source "$(dirname "$0")/xvfb_session.sh"

skip() { echo "SKIP: $* (the Wayland test did not run)"; exit 0; }
command -v weston >/dev/null || skip "weston is not installed (apt-get install weston)"

export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# wait_socket NAME PID: weston's socket is up, or it has ended.
wait_socket() {
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$1" ] && return 0
        kill -0 "$2" 2>/dev/null || return 1
        sleep 0.1
    done
    [ -S "$XDG_RUNTIME_DIR/$1" ]
}

# A compositor without a seat (no keyboard, no pointer): SDL 2.26 crashed in its start-up
# there; the game tells why and exits with its failure's status.
weston --backend=headless-backend.so --socket=spindrel-headless --idle-time=0 \
    >"$E2E_TMP/headless.log" 2>&1 &
headless_pid=$!
# stop_then_clean PID: ends a weston, then the session's own cleanup with the script's status
# ($? again, which set -e must not take for a failure of the trap itself).
stop_then_clean() {
    local status=$1
    kill "$2" 2>/dev/null || true
    wait "$2" 2>/dev/null || true
    set +e
    (exit "$status")
    e2e_cleanup
}
trap 'stop_then_clean $? "$headless_pid"' EXIT
if wait_socket spindrel-headless "$headless_pid"; then
    status=0
    WAYLAND_DISPLAY=spindrel-headless SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy \
        HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data" \
        timeout 30 env -u DISPLAY "$E2E_EXE" >/dev/null 2>"$E2E_TMP/headless_game.err" || status=$?
    [ "$status" -lt 124 ] && [ "$status" -ne 0 ] ||
        fail "under a compositor without a seat the game ended with status $status: $(tail -n 3 "$E2E_TMP/headless_game.err")"
    grep -qF 'The Wayland display "spindrel-headless" (WAYLAND_DISPLAY) offers no seat' "$E2E_TMP/headless_game.err" ||
        fail "under a compositor without a seat the game did not say why: $(cat "$E2E_TMP/headless_game.err")"
    note "headless compositor: the game says it has no seat and exits with status $status"
else
    echo "SKIP: weston's headless back end could not start: $(tail -n 2 "$E2E_TMP/headless.log")"
fi
kill "$headless_pid" 2>/dev/null || true
wait "$headless_pid" 2>/dev/null || true

e2e_start_x 1280x1024x24
# weston's X11 back end takes the X server's keymap: a German one, where [ is AltGr+8.
setxkbmap -display "$DISPLAY" -layout de || fail "no German layout to try"
socket=spindrel-wayland
# No panel: nothing of the desktop's own to click or to take the keyboard.
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n' >"$E2E_TMP/weston.ini"
weston --config="$E2E_TMP/weston.ini" --backend=x11-backend.so --socket="$socket" --width=1200 --height=960 --idle-time=0 \
    >"$E2E_TMP/weston.log" 2>&1 &
weston_pid=$!
trap 'stop_then_clean $? "$weston_pid"' EXIT
wait_socket "$socket" "$weston_pid" || skip "weston could not start: $(tail -n 3 "$E2E_TMP/weston.log")"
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
started=$(E2E_SHOT=shot e2e_changed_within 6 20001 before_f2 game "$area")
[ "$started" -gt 20000 ] || fail "F2 started no game that was drawn ($started px changed)"
note "F2 starts a game, drawn"

sleep 1
# A tilt turns the room: some 90,000 to 125,000 pixels of the area; the rising column alone
# changes up to about 35,000 in 8 s. The screenshots are of weston's whole output.
E2E_SHOT=shot e2e_german_tilts 60000 2 "$area" " under Wayland"
note "the tilt keys by place and by character"

kill -TERM "$game"
status=0
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && { kill -KILL "$game"; fail "SIGTERM did not end the game under Wayland"; }
wait "$game" || status=$?
[ "$status" = 0 ] || fail "the game ended with status $status on SIGTERM under Wayland"
note "pass"
