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
spikes_red() { e2e_shot near; [ "$(red_spikes near)" -ge 1000 ]; }
e2e_until 10 spikes_red || fail "the spikes did not turn red ($(red_spikes near) red pixels)"
note "red under the ceiling: $(red_spikes near) pixels"

# A warning in row 6 pulses once every 16 ticks (0.53 s). A screenshot takes its own time,
# which depends on the machine; after each shot the test waits one of four gaps a quarter of
# a half period apart in turn, so whatever a shot takes, no two gaps in a row both land on
# the pulse's phase or its mirror. It stops at the first clear step in brightness, or fails
# when ten periods and at least twelve shots have gone by without one.
PULSE_GAPS=(0 0.07 0.14 0.21)
pulse_seen() {
    local lo=1 hi=0 light i=0 end=$(( $(date +%s%3N) + 5300 ))
    while [ "$(date +%s%3N)" -lt "$end" ] || [ "$i" -lt 12 ]; do
        e2e_shot pulse
        light=$(spike_light pulse)
        above "$light" "$hi" && hi=$light
        above "$lo" "$light" && lo=$light
        if above "$hi" "$(awk -v v="$lo" 'BEGIN { print v + 0.05 }')"; then
            note "the red spikes pulse: brightness from $lo to $hi within $((i + 1)) shots"
            return 0
        fi
        sleep "${PULSE_GAPS[i % ${#PULSE_GAPS[@]}]}"
        i=$((i + 1))
    done
    note "brightness only from $lo to $hi in $i shots"
    return 1
}
pulse_seen || fail "the red spikes do not pulse"

note "paused, the spikes are grey again"
e2e_keys p
spikes_grey() { e2e_shot paused; [ "$(red_spikes paused)" -lt 50 ]; }
e2e_until 10 spikes_grey || fail "the spikes stay red while paused ($(red_spikes paused))"
e2e_keys p
e2e_until 10 spikes_red || fail "the spikes did not warn again after the pause"
note "pass"
