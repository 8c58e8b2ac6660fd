# The settings survive a restart: sound and room switched off are saved in
# $XDG_CONFIG_HOME/spindrel/settings.ini and are off in the next run (no welcome sound, the
# menu's checks clear, no room behind the column); an option of one run (--no-sound) is not
# saved; a damaged file keeps its good lines; a save that fails is told once, and the
# switches still work.
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/colours.sh"
source "$(dirname "$0")/name_box.sh"

settings="$E2E_TMP/config/spindrel/settings.ini"
# The file holds the line: a save is awaited, since a loaded machine takes a while over the key.
saved() { grep -qx "$1" "$settings" 2>/dev/null; }
checked() { above 0.35 "$(e2e_darkest "$1" "20x12+36+$(( $(popup_row_y "$2") - 6 ))")"; }
quit() {
    e2e_click "$FILE_X" "$BAR_Y"
    e2e_click 40 "$(popup_row_y 1)"
    e2e_wait_exit 5
    [ "$E2E_EXIT_STATUS" = 0 ] || fail "File/Exit ended the game with status $E2E_EXIT_STATUS"
}
# Keys and clicks go in once the first frame is out, the menu bar drawn: a loaded machine
# may take a while over it.
first_frame() {
    e2e_until 30 eval 'e2e_shot first && above "$(e2e_mean first 300x16+0+1)" 0.5' ||
        fail "no first frame within 30 s"
}
game_menu_shot() {
    e2e_click "$GAME_X" "$BAR_Y"
    e2e_shot "$1"
    e2e_click 350 400
    e2e_click 350 400
}

e2e_start_x
e2e_launch
e2e_wait_window
first_frame
sleep 1
e2e_shot room_on
e2e_keys s r
e2e_until 5 saved 'sound=off' || fail "sound off was not saved: $(cat "$settings" 2>&1)"
e2e_until 5 saved 'scenery=off' || fail "room off was not saved: $(cat "$settings")"
quit
note "saved: $(tr '\n' ' ' <"$settings")"

E2E_ARGS=()
e2e_launch
e2e_wait_window
first_frame
sleep 2
peak=$(e2e_audio_peak 0)
[ "$peak" -lt 200 ] || fail "sound was on after the restart (peak $peak)"
e2e_shot room_off
game_menu_shot menu_off
checked menu_off 1 && fail "Sound is checked after the restart"
checked menu_off 2 && fail "Room is checked after the restart"
changed=$(e2e_changed room_on room_off 700x560+0+30)
[ "$changed" -gt 5000 ] || fail "the room is drawn after the restart ($changed px changed)"
e2e_keys s
e2e_until 5 saved 'sound=on' || fail "sound on was not saved"
quit
note "restored after a restart"

# A run's --no-sound is not written back when another setting is saved.
E2E_ARGS=(--no-sound)
e2e_launch
e2e_wait_window
first_frame
e2e_keys r
e2e_until 5 saved 'scenery=on' || fail "room on was not saved"
grep -qx 'sound=on' "$settings" || fail "--no-sound reached the file: $(cat "$settings")"
quit

# Damage: junk and an unknown key are ignored, the good line still counts.
printf 'sound=off\n\x01\x02junk\nscenery=sideways\nfuture_key=7\n' >"$settings"
E2E_ARGS=()
e2e_launch
e2e_wait_window
first_frame
game_menu_shot menu_damaged
checked menu_damaged 1 && fail "the good line of a damaged file was lost"
checked menu_damaged 2 || fail "a damaged value did not give the default"
quit

# A settings folder that cannot be made: the first change that fails is told, the next is
# not, and the room still switches.
rm -rf "$E2E_TMP/config/spindrel"
printf 'a file where the folder goes\n' >"$E2E_TMP/config/spindrel"
e2e_launch
e2e_wait_window
first_frame
sleep 1
e2e_shot unsaved_room_on
e2e_keys r
e2e_until 5 box_up || fail "the player was not told that the settings cannot be saved"
e2e_shot unsaved_told
xdotool key Return
e2e_until 5 box_gone || fail "Return did not close the message box"
e2e_shot unsaved_room_off
changed=$(e2e_changed unsaved_room_on unsaved_room_off 700x560+0+30)
[ "$changed" -gt 5000 ] || fail "R did not switch the room off with the save failing ($changed px)"
e2e_keys r s
sleep 1
box_up && fail "a second failed save was told again"
quit
note "pass"
