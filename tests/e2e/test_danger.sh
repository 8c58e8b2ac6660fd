# The spikes warn of a column near the top: while playing, a stack with a block in row 6 or 7
# turns its spike red, pulsing; the spikes are grey at the start of a game and while paused.
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"

SPIKES_RECT=220x100+240+60

column_shown() {
    e2e_shot probe
    [ "$(e2e_families probe "$COLUMN_RECT" 150 crimson green deepblue yellow purple skyblue | wc -w)" -ge 4 ]
}
red_spikes() { e2e_count "$1" "$SPIKES_RECT" red; }
spike_light() {
    convert "$E2E_TMP/$1.png" -crop "$SPIKES_RECT" +repage -channel R -separate -format '%[fx:mean]' info:
}

e2e_start_x
e2e_launch
e2e_wait_window
e2e_keys F2
e2e_until 30 column_shown || fail "no column 30 s after F2"
sleep 0.5
e2e_shot calm
calm=$(red_spikes calm)
note "red under the ceiling with five rows: $calm pixels"
[ "$calm" -lt 50 ] || fail "the spikes are red before the column comes near them ($calm)"

note "Shift brings a row up into row 6: every spike warns"
e2e_keys shift
sleep 1.5
lo=1; hi=0
for i in 1 2 3 4 5 6; do
    e2e_shot "near$i"
    light=$(spike_light "near$i")
    above "$light" "$hi" && hi=$light
    above "$lo" "$light" && lo=$light
    sleep 0.09
done
near=$(red_spikes near1)
note "red under the ceiling: $near pixels; brightness from $lo to $hi"
[ "$near" -ge 1000 ] || fail "the spikes did not turn red ($near red pixels)"
above "$hi" "$(awk -v v="$lo" 'BEGIN { print v + 0.05 }')" || fail "the red spikes do not pulse ($lo to $hi)"

note "paused, the spikes are grey again"
e2e_keys p
sleep 0.5
e2e_shot paused
paused=$(red_spikes paused)
[ "$paused" -lt 50 ] || fail "the spikes stay red while paused ($paused)"
e2e_keys p
sleep 0.5
e2e_shot resumed
[ "$(red_spikes resumed)" -ge 1000 ] || fail "the spikes did not warn again after the pause"
note "pass"
