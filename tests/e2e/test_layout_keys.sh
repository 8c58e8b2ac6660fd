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

e2e_german_tilts 50000 4 $SCENE

note "pass"
