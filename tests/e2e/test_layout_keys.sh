# The tilt keys on a German layout: the key in the place of the US [ tilts, and so does
# AltGr+8, the key that types [ there; a plain 8 does nothing.
source "$(dirname "$0")/xvfb_session.sh"

SCENE=700x570+0+30

e2e_start_x
setxkbmap -display "$DISPLAY" -layout de || fail "no German layout to try"
e2e_launch
e2e_wait_window
sleep 0.5
e2e_keys F2
sleep 0.5

# tilted NAME KEYS...: how far the scene changed after the keys, against the one just before
# them: watched until it has changed as far as a tilt does, or for 5 s, so a tilt that comes
# late on a slow machine still counts, and so does one the plain 8 should not make.
tilted() {
    local name=$1
    shift
    e2e_shot "before_$name"
    xdotool key --delay 80 "$@"
    e2e_changed_within 5 50001 "before_$name" "$name" $SCENE
}

note "a plain 8 does not tilt"
plain=$(tilted plain 8)
note "AltGr+8, which types [ here, tilts"
altgr=$(tilted altgr ISO_Level3_Shift+8)
note "the key where the US [ sits (ü here) tilts"
placed=$(tilted placed udiaeresis)
note "AltGr+9, which types ], tilts back"
back=$(tilted back ISO_Level3_Shift+9)
note "pixels changed: 8 $plain, AltGr+8 $altgr, ü $placed, AltGr+9 $back"
[ "$altgr" -gt 50000 ] || fail "AltGr+8 did not tilt ($altgr pixels changed)"
[ "$placed" -gt 50000 ] || fail "the key in the place of [ did not tilt ($placed pixels changed)"
[ "$back" -gt 50000 ] || fail "AltGr+9 did not tilt back ($back pixels changed)"
[ "$plain" -lt $(( altgr / 4 )) ] || fail "a plain 8 changed the scene as much as a tilt ($plain)"

note "pass"
