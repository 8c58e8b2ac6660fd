# Without a display the game says why it cannot start and fails with a non-zero status.
source "$(dirname "$0")/xvfb_session.sh"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 HOME="$E2E_TMP" "$E2E_EXE" \
    >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err" || status=$?
[ "$status" -ne 0 ] || fail "exit status 0 without a display"
grep -qF "Could Not Register Class.  This Program Requires WinNT or later!" "$E2E_TMP/game.err" \
    || fail "no message on standard error: $(cat "$E2E_TMP/game.err")"
note "pass"
