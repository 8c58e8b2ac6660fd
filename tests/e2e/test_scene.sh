# What a player sees of the scene: after F2 the column shows blocks of all six colours with
# the red cursor brackets, the grey spikes hang from the ceiling of the first room (orange
# plaster walls, a red and beige tiled floor, white stucco above), and the grey row comes up
# out of the floor as the column rises; R then leaves the column and spikes over a black floor.
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"

CURSOR_RECT=125x70+290+318      # the cursor's two blocks at the start, stacks 14 and 0
ABOVE_CURSOR_RECT=125x70+290+215  # the same width of the column, two rows higher
GREY_ROW_RECT=210x45+245+440    # the foot of the column, where row 0 comes up
SPIKES_RECT=220x100+240+60
CEILING_RECT=200x60+10+30       # stucco away from the spikes
LEFT_WALL=150x140+10+220
RIGHT_WALL=150x140+540+220
FLOOR_RECT=260x90+260+500       # floor between the score and level cubes
BLOCK_COLOURS="crimson green deepblue yellow purple skyblue"

families() { e2e_families "$1" "$COLUMN_RECT" 150 $BLOCK_COLOURS; }
column_shown() {
    e2e_shot probe
    [ "$(families probe | wc -w)" -ge 4 ]
}
grey_row() { echo $(( $(e2e_count "$1" "$GREY_ROW_RECT" grey) + $(e2e_count "$1" "$GREY_ROW_RECT" white) )); }

e2e_start_x
e2e_launch
e2e_wait_window
e2e_until 30 e2e_shot welcome || fail "no frame could be taken"

note "F2 starts a game: the column stands in the first room"
e2e_keys F2
e2e_until 30 column_shown || fail "no column of coloured blocks 30 s after F2"
started=$SECONDS
sleep 1
e2e_shot play
seen=$(families play)
note "block colours in front: $seen"
# The colours are random: whatever the front misses, the rest of the ring shows, a third of
# it (five stacks) at a time.
turns=0
while [ "$(tr ' ' '\n' <<<"$seen" | sort -u | grep -c .)" -lt 6 ] && [ "$turns" -lt 10 ]; do
    e2e_keys Left Left Left Left Left
    turns=$((turns + 5))
    sleep 2.5
    e2e_shot "play_turned_$turns"
    seen="$seen $(families "play_turned_$turns")"
    note "turned by $((turns * 24)) degrees: $seen"
done
for _ in $(seq "$turns"); do e2e_keys Right; done
[ "$turns" -eq 0 ] || sleep 2.5
for colour in $BLOCK_COLOURS; do
    grep -qw "$colour" <<<"$seen" || fail "no $colour blocks on the column (seen: $seen)"
done

red=$(e2e_count play "$CURSOR_RECT" red)
red_above=$(e2e_count play "$ABOVE_CURSOR_RECT" red)
note "cursor red pixels $red, two rows higher $red_above"
[ "$red" -ge 500 ] && [ "$red_above" -lt 100 ] || fail "no red cursor brackets ($red red pixels at the cursor, $red_above above it)"

spikes=$(e2e_percent play "$SPIKES_RECT" midgrey)
stucco=$(e2e_percent play "$CEILING_RECT" midgrey)
note "mid-grey under the ceiling: spikes $spikes %, bare stucco $stucco %"
[ "$spikes" -ge 25 ] && [ "$spikes" -ge $((stucco + 20)) ] || fail "no grey spikes under the ceiling ($spikes % vs $stucco %)"

for wall in "$LEFT_WALL" "$RIGHT_WALL"; do
    orange=$(e2e_percent play "$wall" orange)
    [ "$orange" -ge 70 ] || fail "the wall at $wall is not orange plaster ($orange % orange)"
done
floor_red=$(e2e_percent play "$FLOOR_RECT" red)
floor_beige=$(e2e_percent play "$FLOOR_RECT" beige)
note "floor: $floor_red % red, $floor_beige % beige"
[ "$floor_red" -ge 20 ] && [ "$floor_beige" -ge 15 ] || fail "the floor is not red and beige tiles ($floor_red % red, $floor_beige % beige)"
stucco_light=$(( $(e2e_percent play "$CEILING_RECT" white) + $(e2e_percent play "$CEILING_RECT" grey) ))
[ "$stucco_light" -ge 90 ] || fail "the ceiling is not white stucco ($stucco_light % white or grey)"

note "the grey row comes up out of the floor"
grey_start=$(grey_row play)
# A row takes 33 s at level 1; after 20 s row 0 stands well above the floor.
sleep $(( started + 20 - SECONDS > 0 ? started + 20 - SECONDS : 0 ))
e2e_shot risen
grey_risen=$(grey_row risen)
note "grey pixels at the foot of the column: $grey_start after F2, $grey_risen 20 s later"
[ "$grey_risen" -ge $((grey_start + 1000)) ] || fail "no grey row came up ($grey_start then $grey_risen grey pixels)"

note "R leaves a black floor, the column and the spikes"
e2e_keys r
sleep 1
e2e_shot plain
for wall in "$LEFT_WALL" "$RIGHT_WALL"; do
    dark=$(e2e_percent plain "$wall" dark)
    [ "$dark" -ge 95 ] || fail "R left the wall at $wall drawn ($dark % dark)"
done
floor_dark=$(e2e_percent plain "$FLOOR_RECT" dark)
floor_tiles=$(( $(e2e_percent plain "$FLOOR_RECT" red) + $(e2e_percent plain "$FLOOR_RECT" beige) ))
note "plain floor: $floor_dark % dark, $floor_tiles % tile colours"
[ "$floor_dark" -ge 50 ] && [ "$floor_tiles" -le 2 ] || fail "the floor is not plain black ($floor_dark % dark, $floor_tiles % tile colours)"
spikes=$(e2e_percent plain "$SPIKES_RECT" grey)
note "spikes over the plain floor: $spikes % grey"
[ "$spikes" -ge 20 ] || fail "no spikes over the plain floor ($spikes % grey)"
[ "$(families plain | wc -w)" -ge 4 ] || fail "the column went with the scenery"
note "pass"
