#!/usr/bin/env bash
# The game on a machine that lacks something: no audio device (SDL's dummy driver, or one
# that does not exist) and it plays on in silence; no display, or OpenGL that cannot make a
# context, and it says so (on stderr, and in a message box where a display works) and exits
# non-zero, never by a signal and never hanging.
# Usage: bash test_platform_faults.sh path/to/spindrel
source "$(dirname "$0")/xvfb_session.sh"

game=$E2E_EXE
work=$E2E_TMP
running=""
mkdir -p "$work/home" "$work/config"
# The player's own settings and scores stay out of every run.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"

# Every game started here goes with the script, whichever way it ends.
trap 'st=$?; [ -z "$running" ] || kill "$running" 2>/dev/null; (exit $st); e2e_cleanup' EXIT

# A display of our own with the given Xvfb options, its name left in $display.
start_xvfb() { e2e_new_display display 1024x768x24 "$@"; }

# Runs the game where it cannot start and checks that it refuses cleanly: a non-zero exit
# of its own within the time limit, and a message on stderr that matches the pattern.
expect_refusal() {
    local what=$1 pattern=$2 status=0
    shift 2
    env "$@" XDG_DATA_HOME="$work/data" timeout -k 5 30 "$game" >"$work/out.log" 2>"$work/err.log" || status=$?
    [ "$status" -ne 124 ] && [ "$status" -ne 137 ] || fail "$what: the game kept running"
    [ "$status" -ne 0 ] || fail "$what: exit 0"
    [ "$status" -lt 128 ] || fail "$what: killed by signal $((status - 128)): $(cat "$work/err.log")"
    ! grep -qE "AddressSanitizer|runtime error|Segmentation|core dumped" "$work/err.log" ||
        fail "$what: crashed: $(cat "$work/err.log")"
    grep -qiE "$pattern" "$work/err.log" || fail "$what: stderr does not say why: $(cat "$work/err.log")"
    echo "$what: exit $status, $(grep -iE "$pattern" "$work/err.log" | head -1)"
}

# As expect_refusal, on a display that works: the game must also put its message where a
# player sees it, a box captioned "Spindrel", which is answered with Return.
expect_refusal_box() {
    local what=$1 display=$2 pattern=$3 status=0 box="" pid
    shift 3
    env "$@" DISPLAY="$display" XDG_DATA_HOME="$work/data" "$game" >"$work/out.log" 2>"$work/err.log" &
    pid=$!
    running=$pid
    for _ in $(seq 300); do
        # The box carries no process id and a UTF-8 name xdotool does not match; this
        # display is ours alone.
        box=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null |
              awk '$2 == "\"Spindrel\":" { print $1; exit }' || true)
        [ -n "$box" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$box" ] || fail "$what: no message box on the screen: $(cat "$work/err.log")"
    sleep 0.5
    DISPLAY=$display xdotool windowfocus --sync "$box" key Return 2>/dev/null ||
        DISPLAY=$display xdotool key --window "$box" Return
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "$what: the message box did not close with Return"
    wait "$pid" || status=$?
    running=""
    [ "$status" -ne 0 ] || fail "$what: exit 0"
    [ "$status" -lt 128 ] || fail "$what: killed by signal $((status - 128)): $(cat "$work/err.log")"
    grep -qiE "$pattern" "$work/err.log" || fail "$what: stderr does not say why: $(cat "$work/err.log")"
    echo "$what: a message box, then exit $status"
}

# Starts the game on a display, plays a little and closes it with Alt+F4: it must still be
# running at the end, show a picture and exit 0.
expect_play() {
    local what=$1 display=$2 window="" status=0
    shift 2
    env "$@" DISPLAY="$display" XDG_DATA_HOME="$work/data" "$game" >"$work/out.log" 2>"$work/err.log" &
    running=$!
    for _ in $(seq 300); do
        window=$(DISPLAY=$display xdotool search --pid "$running" --name Spindrel 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        kill -0 "$running" 2>/dev/null || fail "$what: the game exited at start: $(cat "$work/err.log")"
        sleep 0.1
    done
    [ -n "$window" ] || fail "$what: no game window"
    export DISPLAY=$display
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH - 20)) $((Y + HEIGHT - 20))
    sleep 1
    # A game with flips, a requested row and a pause: every one of them plays a sound.
    xdotool key F2
    for _ in $(seq 20); do xdotool key space Left Up; done
    xdotool key shift p p
    sleep 1
    kill -0 "$running" 2>/dev/null || fail "$what: the game died while playing: $(cat "$work/err.log")"
    import -window "$window" "$work/shot.png"
    colours=$(convert "$work/shot.png" -format '%k' info:)
    [ "$colours" -gt 50 ] || fail "$what: the window shows only $colours colours"
    xdotool key alt+F4
    for _ in $(seq 100); do kill -0 "$running" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$running" 2>/dev/null && fail "$what: Alt+F4 did not close the game"
    wait "$running" || status=$?
    running=""
    unset DISPLAY
    [ "$status" -eq 0 ] || fail "$what: exit $status: $(cat "$work/err.log")"
    echo "$what: played and closed, $colours colours on screen"
}

# ---- No audio device ---------------------------------------------------------------------
start_xvfb
screen=$display
expect_play "dummy audio driver" "$screen" SDL_AUDIODRIVER=dummy
expect_play "audio driver that does not exist" "$screen" SDL_AUDIODRIVER=nosuchdriver

# ---- No display ----------------------------------------------------------------------------
nodisplay=(-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy)
expect_refusal "no display" "No display could be opened" "${nodisplay[@]}"
e2e_require_unserved 9876
expect_refusal "a display nobody serves" "No display could be opened" \
    -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9876 SDL_AUDIODRIVER=dummy

# ---- OpenGL that cannot make a context -----------------------------------------------------
start_xvfb -extension GLX
noglx=$display
expect_refusal_box "X server without GLX" "$noglx" "OpenGL|GLX" SDL_AUDIODRIVER=dummy
expect_refusal "impossible GL version" "OpenGL|GLX" DISPLAY="$screen" SDL_AUDIODRIVER=dummy \
    LIBGL_ALWAYS_SOFTWARE=1 MESA_GL_VERSION_OVERRIDE=0.1
echo "PASS"
