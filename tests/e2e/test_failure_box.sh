# On a display whose X server has no GLX the game cannot make its OpenGL window: it shows a
# box saying what it asked for and what the driver answered, and exits non-zero. The box
# goes when the game is ended by a signal (SIGTERM, SIGINT, even SIGKILL), leaving no
# process behind. Asked for Wayland on a working X display, it names the Wayland display it
# tried, never the X one.
source "$(dirname "$0")/xvfb_session.sh"

e2e_start_x 1024x768x24 -extension GLX

# The box's window, once the game shows it ("" while there is none).
box_window() { xwininfo -root -tree 2>/dev/null | awk '$2 == "\"Spindrel\":" { print $1; exit }'; }

# Every process the game started, and theirs.
family() {
    local pid
    for pid in $(pgrep -P "$1" || true); do
        echo "$pid"
        family "$pid"
    done
}

for signal in TERM INT KILL; do
    e2e_launch SDL_AUDIODRIVER=dummy
    box=""
    for _ in $(seq 100); do
        box=$(box_window)
        [ -n "$box" ] && break
        kill -0 "$GAME_PID" 2>/dev/null || fail "SIG$signal: the game exited without a box"
        sleep 0.1
    done
    [ -n "$box" ] || fail "SIG$signal: no message box on the screen"
    helpers=$(family "$GAME_PID")
    [ -n "$helpers" ] || fail "SIG$signal: no process shows the box"
    kill "-$signal" "$GAME_PID"
    for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$GAME_PID" 2>/dev/null && fail "SIG$signal: the game is still running"
    status=0
    wait "$GAME_PID" 2>/dev/null || status=$?
    GAME_PID=""
    if [ "$signal" != KILL ]; then
        [ "$status" -ne 0 ] && [ "$status" -lt 128 ] \
            || fail "SIG$signal: exit status $status, not the failure's own"
    fi
    for _ in $(seq 30); do [ -z "$(box_window)" ] && break; sleep 0.1; done
    [ -z "$(box_window)" ] || fail "SIG$signal: the box stayed on the screen"
    # A process that has ended waits as a zombie until whoever adopted it reaps it.
    alive() { ps -o stat= -p "$1" 2>/dev/null | grep -qv '^Z'; }
    for pid in $helpers; do
        for _ in $(seq 20); do alive "$pid" || break; sleep 0.1; done
        alive "$pid" && fail "SIG$signal: process $pid of the box is left behind: $(ps -o pid,stat,cmd -p "$pid")"
    done
    note "SIG$signal: the game ended with status $status, the box and its processes went"
done

grep -qF "It asked for OpenGL 1.1" "$E2E_TMP/game.err" \
    || fail "the message does not say what was asked for: $(cat "$E2E_TMP/game.err")"
grep -qF "The video system said: GLX is not supported" "$E2E_TMP/game.err" \
    || fail "the message does not give the driver's answer: $(cat "$E2E_TMP/game.err")"
note "OpenGL: the box says what was asked for and what the driver answered"

# SDL_VIDEODRIVER=wayland with DISPLAY working: the X display is not what failed.
mkdir -m 700 "$E2E_TMP/runtime"
wayland_box() {
    e2e_launch SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=wayland XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$@"
    for _ in $(seq 100); do
        [ -n "$(box_window)" ] && break
        kill -0 "$GAME_PID" 2>/dev/null || fail "$*: the game exited without a box"
        sleep 0.1
    done
    [ -n "$(box_window)" ] || fail "$*: no message box on the screen"
    kill -TERM "$GAME_PID"
    e2e_wait_exit 5
    status=$E2E_EXIT_STATUS
    [ "$status" -ne 0 ] && [ "$status" -lt 128 ] || fail "$*: exit status $status, not the failure's own"
    grep -qF "X display" "$E2E_TMP/game.err" && fail "$*: the message blames the X display: $(cat "$E2E_TMP/game.err")"
    return 0
}
wayland_box WAYLAND_DISPLAY=spindrel-nowhere
grep -qF 'It tried the Wayland display "spindrel-nowhere" (WAYLAND_DISPLAY)' "$E2E_TMP/game.err" ||
    fail "the message does not name the Wayland display tried: $(cat "$E2E_TMP/game.err")"
wayland_box WAYLAND_DISPLAY=
grep -qF "SDL_VIDEODRIVER asks for Wayland, but WAYLAND_DISPLAY is unset" "$E2E_TMP/game.err" ||
    fail "the message does not say that WAYLAND_DISPLAY is unset: $(cat "$E2E_TMP/game.err")"
note "Wayland asked for: the box names the Wayland display, not the X one"
note "pass"
