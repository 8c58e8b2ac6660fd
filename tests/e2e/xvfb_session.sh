# Sourced by the end-to-end scripts: a private Xvfb, the game started in a scratch home with
# the disk audio driver, and helpers to press keys, click, take screenshots and read the
# sound written. Everything started here is stopped by its PID when the script exits.
# Needs Xvfb, xdotool, xprop and ImageMagick.

set -euo pipefail

E2E_EXE=$(readlink -f "${1:?usage: bash test_x.sh path/to/spindrel}")
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/spindrel-e2e.XXXXXX")
E2E_XVFB_PID=""    # the server started last
E2E_XVFB_PIDS=()   # every server started, stopped at exit
GAME_PID=""
WIN=""
WIN_X=0
WIN_Y=0

# Layout of the menu bar in window pixels (Liberation Sans 9 pt): the titles' centres and the
# rows of a pop-up.
BAR_Y=9
FILE_X=15
GAME_X=51
HELP_X=88
popup_row_y() { echo $((33 + 21 * $1)); }

e2e_cleanup() {
    local status=$?
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID" 2>/dev/null || true
        for _ in $(seq 20); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$GAME_PID" 2>/dev/null || true
    fi
    local pid
    for pid in ${E2E_XVFB_PIDS[@]+"${E2E_XVFB_PIDS[@]}"}; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ "$status" -ne 0 ] || [ -n "${E2E_KEEP:-}" ]; then
        echo "e2e files kept in $E2E_TMP" >&2
        [ -f "$E2E_TMP/game.err" ] && sed -n '1,20p' "$E2E_TMP/game.err" >&2
    else
        rm -rf "$E2E_TMP"
    fi
    exit "$status"
}
trap e2e_cleanup EXIT
# A test stopped from outside still takes its Xvfb and game down with it.
trap 'exit 143' TERM INT HUP

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

note() { echo "-- $*"; }

# The suite's X displays: SPINDREL_TEST_DISPLAYS names a range, "600-699" unless set, or one
# display, "205". Each server takes a free number of it, so tests and games that run beside
# the suite keep their own displays and parallel tests do not share one.
E2E_DISPLAYS_DEFAULT=600-699
e2e_display_range() {
    local range=${SPINDREL_TEST_DISPLAYS:-$E2E_DISPLAYS_DEFAULT}
    [[ $range =~ ^([0-9]{1,5})(-([0-9]{1,5}))?$ ]] ||
        fail "SPINDREL_TEST_DISPLAYS=\"$range\" is not a display number or a range such as 200-249"
    E2E_DISPLAY_FIRST=$((10#${BASH_REMATCH[1]}))
    E2E_DISPLAY_LAST=$((10#${BASH_REMATCH[3]:-${BASH_REMATCH[1]}}))
    [ "$E2E_DISPLAY_FIRST" -le "$E2E_DISPLAY_LAST" ] && [ "$E2E_DISPLAY_LAST" -le 32767 ] ||
        fail "SPINDREL_TEST_DISPLAYS=\"$range\" is not a display range such as 200-249"
}

# Who holds display $1, as words for a message; empty while the number is free. A server
# started without a lock file still leaves its socket.
e2e_display_holder() {
    local n=$1 pid
    if [ -e "/tmp/.X$n-lock" ]; then
        pid=$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock" || true)
        echo "its lock /tmp/.X$n-lock names process ${pid:-?}${pid:+ ($(ps -o args= -p "$pid" 2>/dev/null || echo "not running"))}"
    elif [ -e "/tmp/.X11-unix/X$n" ]; then
        echo "its socket /tmp/.X11-unix/X$n exists"
    fi
}

# Fails unless display $1 is free: a test that needs a display nobody serves must not find
# someone else's there.
e2e_require_unserved() {
    local holder
    holder=$(e2e_display_holder "$1")
    [ -z "$holder" ] || fail "display :$1 must be free for this test, but $holder"
}

# Starts Xvfb on display $1 with the further arguments. Succeeds with E2E_XVFB_PID set once
# the server answers and its lock names it; returns 2 when another server took the number
# first; fails outright on any other trouble.
e2e_try_display() {
    local n=$1 log="$E2E_TMP/xvfb.$1.log" pid owner
    shift
    Xvfb ":$n" "$@" -nolisten tcp -noreset >"$log" 2>&1 &
    pid=$!
    for _ in $(seq 200); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" 2>/dev/null || true
            if grep -qE "already active|Cannot establish any listening sockets|Could not create server lock" "$log"; then
                return 2
            fi
            fail "Xvfb :$n did not start: $(grep -v '^(EE) *$' "$log" | tail -n 5)"
        fi
        owner=$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock" || true)
        if [ "$owner" = "$pid" ] && DISPLAY=":$n" xprop -root -len 0 >/dev/null 2>&1; then
            E2E_XVFB_PID=$pid
            E2E_XVFB_PIDS+=("$pid")
            return 0
        fi
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    fail "Xvfb :$n did not answer within 10 s: $(tail -n 5 "$log")"
}

# e2e_new_display VAR [SCREEN [XVFB ARGS...]]: a private Xvfb on a free display of the
# suite's range, its name (":n") left in VAR. The screen is 1024x768x24 unless given;
# E2E_SCREEN and E2E_DPI also give another screen: "1920x1080x24", "192".
e2e_new_display() {
    local var=$1 screen=${2:-${E2E_SCREEN:-1024x768x24}} count start i n status holder
    shift
    [ $# -eq 0 ] || shift
    e2e_display_range
    count=$((E2E_DISPLAY_LAST - E2E_DISPLAY_FIRST + 1))
    # Parallel tests start at different places of the range, so they seldom race for one.
    start=$(( (RANDOM * 32768 + RANDOM) % count ))
    for i in $(seq 0 $((count - 1))); do
        n=$((E2E_DISPLAY_FIRST + (start + i) % count))
        holder=$(e2e_display_holder "$n")
        if [ -n "$holder" ]; then
            [ "$count" -eq 1 ] && fail "display :$n (SPINDREL_TEST_DISPLAYS) is taken: $holder"
            continue
        fi
        status=0
        e2e_try_display "$n" -screen 0 "$screen" ${E2E_DPI:+-dpi "$E2E_DPI"} "$@" || status=$?
        if [ "$status" -eq 0 ]; then
            printf -v "$var" ':%s' "$n"
            return 0
        fi
        [ "$count" -eq 1 ] && fail "display :$n (SPINDREL_TEST_DISPLAYS) is taken: $(e2e_display_holder "$n")"
    done
    fail "every display of $E2E_DISPLAY_FIRST-$E2E_DISPLAY_LAST is taken; give the suite free ones with SPINDREL_TEST_DISPLAYS (e.g. 600-699)"
}

# e2e_start_x [SCREEN [XVFB ARGS...]]: a private Xvfb as the display of everything that follows.
e2e_start_x() {
    local display
    e2e_new_display display "$@"
    export DISPLAY=$display
    unset WAYLAND_DISPLAY
    note "X display $DISPLAY"
}

# Starts the game with a virtual game controller plugged in from the start, and waits for
# its window; the pad is worked with pad.
e2e_launch_with_pad() {
    : >"$PAD"
    e2e_launch SPINDREL_VIRTUAL_PAD="$PAD" "$@"
    e2e_wait_window
    sleep 0.5
    pad attach
}

# Starts the game; extra VAR=value arguments go into its environment, and the array
# E2E_ARGS, when set, onto its command line.
e2e_launch() {
    mkdir -p "$E2E_TMP/home" "$E2E_TMP/data"
    : >"$E2E_TMP/audio.raw"
    env HOME="$E2E_TMP/home" XDG_DATA_HOME="$E2E_TMP/data" XDG_CONFIG_HOME="$E2E_TMP/config" \
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw" "$@" \
        "$E2E_EXE" ${E2E_ARGS[@]+"${E2E_ARGS[@]}"} >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" &
    GAME_PID=$!
    E2E_LAUNCHED_MS=$(date +%s%3N)
}

# Waits for the game's window; sets WIN, WIN_X, WIN_Y and E2E_WINDOW_MS (time to appear).
e2e_wait_window() {
    for _ in $(seq 200); do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game exited before its window appeared"
        WIN=$(xdotool search --all --onlyvisible --pid "$GAME_PID" --name '^Spindrel!$' 2>/dev/null \
              | head -n1 || true)
        [ -n "$WIN" ] && break
        sleep 0.05
    done
    [ -n "$WIN" ] || fail "no window within 10 s"
    E2E_WINDOW_MS=$(( $(date +%s%3N) - E2E_LAUNCHED_MS ))
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    WIN_X=$X
    WIN_Y=$Y
    # Keys go to the focused window; the pointer rests in the scene, away from the menu.
    timeout 5 xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN"
    e2e_pointer 350 400
}

e2e_pointer() { xdotool mousemove --window "$WIN" "$1" "$2"; }

e2e_click() {
    xdotool mousemove --window "$WIN" "$1" "$2"
    sleep 0.15
    xdotool click 1
    sleep 0.3
}

e2e_keys() {
    xdotool key --delay 80 "$@"
    sleep 0.3
}

# e2e_play_randomly PACE [MOVES]: plays as a careless player: MOVES (40 unless given) random
# cursor moves, each followed by a flip, PACE seconds apart. Rounds of it score sooner or later.
e2e_play_randomly() {
    local pace=$1 moves=${2:-40}
    for _ in $(seq "$moves"); do
        xdotool key "$(shuf -n1 -e Left Right Up Down Left Right)" space
        sleep "$pace"
    done
}

# The virtual game controller's file, for SPINDREL_VIRTUAL_PAD: each line is one thing done
# with the pad, PAD_GAP seconds apart, and the game reads the file as it grows.
PAD="$E2E_TMP/pad"
PAD_GAP=0.15
pad() {
    for line in "$@"; do
        echo "$line" >>"$PAD"
        sleep "$PAD_GAP"
    done
    sleep 0.3
}

# Fails unless the rest of the line, done once, changes the region ($2) of the column far more
# than the column changes by itself in the same time: it turned the column. $1 names it.
e2e_turns() {
    local what=$1 region=$2 drift turn
    shift 2
    e2e_shot still1
    sleep 0.6
    e2e_shot still2
    "$@"
    sleep 0.5
    e2e_shot turned
    drift=$(e2e_changed still1 still2 "$region")
    turn=$(e2e_changed still2 turned "$region")
    note "column changed by $drift on its own and $turn with $what"
    [ "$turn" -gt 20000 ] && [ "$turn" -gt $(( drift * 4 )) ] || fail "$what did not turn the column"
}

# A screenshot of the window, 700 x 600, as $E2E_TMP/<name>.png.
e2e_shot() {
    import -window root -crop "700x600+$WIN_X+$WIN_Y" +repage "$E2E_TMP/$1.png"
}

# Mean brightness (0..1) of a region WxH+X+Y of a screenshot.
e2e_mean() {
    convert "$E2E_TMP/$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# Darkest pixel (0..1) of a region of a screenshot.
e2e_darkest() {
    convert "$E2E_TMP/$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:minima]' info:
}

# e2e_changed_within SECONDS MIN FROM TO RECT: takes the screenshot TO until at least MIN
# pixels of the region have changed since the screenshot FROM, or the time has run out;
# prints the count of the last. A slow machine takes longer to get there, and still passes.
e2e_changed_within() { e2e_watch_change ge "$@"; }

# e2e_same_within SECONDS MAX FROM TO RECT: the same until at most MAX pixels differ: the
# region has come back to what FROM showed.
e2e_same_within() { e2e_watch_change le "$@"; }

# Both take their screenshots with e2e_shot, or with the command E2E_SHOT names (a screen
# that is not the game's X window).
e2e_watch_change() {
    local test=$1 end=$(( $(date +%s%3N) + $2 * 1000 )) bound=$3 count
    while :; do
        "${E2E_SHOT:-e2e_shot}" "$5"
        count=$(e2e_changed "$4" "$5" "$6")
        [ "$count" -"$test" "$bound" ] && break
        [ "$(date +%s%3N)" -lt "$end" ] || break
        sleep 0.2
    done
    echo "$count"
}

# e2e_climbs FROM TO WHAT: a game runs: within 10 s of the screenshot FROM, the region COLUMN
# (the column in front of the camera) changes by more than 2000 pixels as the column rises;
# otherwise fails saying that WHAT. The count stays in E2E_CLIMBED.
e2e_climbs() {
    E2E_CLIMBED=$(e2e_changed_within 10 2001 "$1" "$2" "$COLUMN")
    [ "$E2E_CLIMBED" -gt 2000 ] || fail "$3 ($E2E_CLIMBED pixels changed)"
}

# e2e_german_tilts MIN DIVISOR RECT [WHERE]: the tilt keys on a German layout (set with
# setxkbmap beforehand), a game under way. AltGr+8, which types [ there, the key in the place
# of the US [ (ü) and AltGr+9, which types ], each change the region by more than MIN pixels;
# a plain 8 by less than a DIVISORth of AltGr+8's. Each is watched for up to 5 s, so a tilt
# that comes late on a slow machine still counts, and so does one the plain 8 should not
# make. WHERE ends the failure messages.
e2e_german_tilts() {
    local min=$1 divisor=$2 rect=$3 where=${4:-} plain altgr placed back
    note "a plain 8 does not tilt"
    plain=$(e2e_tilted "$min" "$rect" plain 8)
    note "AltGr+8, which types [ here, tilts"
    altgr=$(e2e_tilted "$min" "$rect" altgr ISO_Level3_Shift+8)
    note "the key where the US [ sits (ü here) tilts"
    placed=$(e2e_tilted "$min" "$rect" placed udiaeresis)
    note "AltGr+9, which types ], tilts back"
    back=$(e2e_tilted "$min" "$rect" back ISO_Level3_Shift+9)
    note "pixels changed: 8 $plain, AltGr+8 $altgr, ü $placed, AltGr+9 $back"
    [ "$altgr" -gt "$min" ] || fail "AltGr+8, which types [, did not tilt$where ($altgr pixels changed)"
    [ "$placed" -gt "$min" ] || fail "the key in the place of [ did not tilt$where ($placed pixels changed)"
    [ "$back" -gt "$min" ] || fail "AltGr+9, which types ], did not tilt back$where ($back pixels changed)"
    [ "$plain" -lt $(( altgr / divisor )) ] || fail "a plain 8 changed the view as much as a tilt$where ($plain pixels changed)"
}

# e2e_tilted MIN RECT NAME KEYS...: how far the region changed after the keys, against the
# screenshot just before them, watched until more than MIN pixels have changed or for 5 s.
e2e_tilted() {
    local min=$1 rect=$2 name=$3
    shift 3
    "${E2E_SHOT:-e2e_shot}" "before_$name"
    xdotool key --delay 80 "$@"
    e2e_changed_within 5 $(( min + 1 )) "before_$name" "$name" "$rect"
}

# Pixels that differ by more than 8% between two screenshots in a region.
e2e_changed() {
    convert "$E2E_TMP/$1.png" -crop "$3" +repage "$E2E_TMP/cmp_a.png"
    convert "$E2E_TMP/$2.png" -crop "$3" +repage "$E2E_TMP/cmp_b.png"
    local out
    out=$(compare -metric AE -fuzz 8% "$E2E_TMP/cmp_a.png" "$E2E_TMP/cmp_b.png" null: 2>&1 || true)
    echo "${out%% *}"
}

# $1 is above $2 (floating point).
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Bytes of sound written so far, and the loudest 16-bit sample written after a byte offset.
e2e_audio_size() { stat -c %s "$E2E_TMP/audio.raw"; }
e2e_audio_peak() {
    tail -c +"$(( $1 + 1 ))" "$E2E_TMP/audio.raw" | od -An -v -td2 -w2 \
        | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}

# e2e_peak_during SECONDS [COMMAND...]: runs the command, waits, and prints the loudest sample
# written from just before it until then.
e2e_peak_during() {
    local seconds=$1 start
    shift
    start=$(e2e_audio_size)
    "$@" >&2
    sleep "$seconds"
    e2e_audio_peak "$start"
}

# Waits up to $1 seconds for the game to end; leaves its exit status in E2E_EXIT_STATUS.
# Called in the test's own shell, never in $(...): a subshell cannot wait for the game, and
# learns its status only if it had ended before the subshell began.
e2e_wait_exit() {
    for _ in $(seq $(( $1 * 10 ))); do
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "the game is still running after $1 s"
    E2E_EXIT_STATUS=0
    wait "$GAME_PID" || E2E_EXIT_STATUS=$?
    GAME_PID=""
}
