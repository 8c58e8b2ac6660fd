# Without a display the game says what failed and why, and fails with a non-zero status of
# its own: with no display named it says that DISPLAY and WAYLAND_DISPLAY are unset, with one
# that does not answer it names that display.
source "$(dirname "$0")/xvfb_session.sh"

refuses() {
    local what=$1 status=0
    shift
    env "$@" HOME="$E2E_TMP" SDL_AUDIODRIVER=dummy timeout -k 5 30 "$E2E_EXE" \
        >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" || status=$?
    [ "$status" -ne 0 ] || fail "$what: exit status 0"
    [ "$status" -lt 124 ] || fail "$what: timed out or killed (status $status)"
    grep -qF "Spindrel could not start. No display could be opened" "$E2E_TMP/game.err" \
        || fail "$what: no message on standard error: $(cat "$E2E_TMP/game.err")"
    note "$what: exit $status"
}

refuses "no display named" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
grep -qF "DISPLAY and WAYLAND_DISPLAY are both unset" "$E2E_TMP/game.err" \
    || fail "the message does not say that no display is named: $(cat "$E2E_TMP/game.err")"
grep -q "WinNT" "$E2E_TMP/game.err" && fail "the message still gives Windows advice"

refuses "only the X11 driver, no display named" -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11
grep -qF "The video system said: x11 not available" "$E2E_TMP/game.err" \
    || fail "SDL's own words are missing: $(cat "$E2E_TMP/game.err")"

e2e_require_unserved 9876
refuses "a display nobody serves" -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9876
grep -qF 'the X display ":9876" (DISPLAY)' "$E2E_TMP/game.err" \
    || fail "the display tried is not named: $(cat "$E2E_TMP/game.err")"
note "pass"
