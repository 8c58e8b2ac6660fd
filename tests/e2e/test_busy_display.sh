# A busy X server now and then hangs up on a new client at once. The game tries its display
# again before it gives up: on a display that hangs up on its first two clients and serves
# the rest, the window comes up as on any other.
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"

e2e_start_x
e2e_display_range
proxy=
for n in $(seq "$E2E_DISPLAY_FIRST" "$E2E_DISPLAY_LAST"); do
    [ ":$n" != "$DISPLAY" ] && [ -z "$(e2e_display_holder "$n")" ] &&
        ! grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix && { proxy=$n; break; }
done
[ -n "$proxy" ] || fail "no display of the suite's range is free for the one that hangs up"
python3 "$(dirname "$0")/dropping_display.py" "${DISPLAY#:}" "$proxy" 2 >"$E2E_TMP/proxy.log" 2>&1 &
E2E_XVFB_PIDS+=("$!")   # ended with the servers
for _ in $(seq 100); do
    grep -q listening "$E2E_TMP/proxy.log" && break
    sleep 0.1
done
grep -q listening "$E2E_TMP/proxy.log" || fail "display :$proxy did not listen: $(cat "$E2E_TMP/proxy.log")"
note "display :$proxy hangs up on its first two clients, then serves through $DISPLAY"

e2e_launch DISPLAY=":$proxy"
e2e_wait_window
grep -q "client 2: hung up" "$E2E_TMP/proxy.log" && grep -q "served" "$E2E_TMP/proxy.log" ||
    fail "the game's connections were not hung up on and then served: $(cat "$E2E_TMP/proxy.log")"
note "window after $E2E_WINDOW_MS ms"
# The first frame may come a while after the window.
colours=0
welcome_drawn() {
    e2e_shot start
    colours=$(convert "$E2E_TMP/start.png" -format %k info:)
    [ "$colours" -gt 1000 ]
}
e2e_until 10 welcome_drawn || fail "the window shows no welcome frame ($colours colours)"
note "welcome frame: $colours colours"
echo PASS
