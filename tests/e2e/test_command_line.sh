# The command line: --help and --version answer on stdout and exit 0 with no display; a bad
# option or argument gets one line and the usage on stderr and status 2; --no-sound starts in
# silence; --data-dir reads the high scores from that folder instead of the data home.
source "$(dirname "$0")/xvfb_session.sh"

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
out="$E2E_TMP/cli.out"
err="$E2E_TMP/cli.err"

run() {
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$E2E_EXE" "$@" >"$out" 2>"$err" || status=$?
    echo "$status"
}

version=$(sed -n 's/^project(spindrel VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
# A unique prefix of an option is that option.
for form in --version --vers; do
    status=$(run "$form")
    [ "$status" = 0 ] || fail "$form exited with $status"
    [ "$(cat "$out")" = "spindrel $version" ] || fail "$form printed: $(cat "$out")"
    [ ! -s "$err" ] || fail "$form wrote to stderr: $(cat "$err")"
done

status=$(run --help)
[ "$status" = 0 ] || fail "--help exited with $status"
head -n1 "$out" | grep -q '^Usage: spindrel \[OPTION\]' || fail "--help printed: $(head -n2 "$out")"
for option in --fullscreen --windowed --no-sound --data-dir --help --version; do
    grep -q -- "$option" "$out" || fail "--help does not name $option"
done
usage=$(cat "$out")

for bad in --bogus -q extra "--data-dir"; do
    status=$(run "$bad")
    [ "$status" = 2 ] || fail "'$bad' exited with $status, not 2"
    [ ! -s "$out" ] || fail "'$bad' wrote to stdout: $(cat "$out")"
    head -n1 "$err" | grep -q "^spindrel: .*'$bad'\|^spindrel: option '--data-dir' needs a folder" \
        || fail "'$bad' gave: $(head -n1 "$err")"
    [ "$(tail -n +2 "$err")" = "$usage" ] || fail "'$bad' did not repeat the usage"
done
# After "--" a word is an argument, however it looks.
status=$(run -- --help)
[ "$status" = 2 ] || fail "'-- --help' exited with $status, not 2"
head -n1 "$err" | grep -qx "spindrel: unexpected argument '--help'" || fail "'-- --help' gave: $(head -n1 "$err")"
grep -q "B deletes a letter" <<<"$usage" || fail "--help does not say what B does in the name box"
note "--help, --version and bad options"

e2e_start_x

# --no-sound: the welcome sound that a plain start plays is not heard.
E2E_ARGS=(--no-sound)
e2e_launch
e2e_wait_window
sleep 2
peak=$(e2e_audio_peak 0)
[ "$peak" -lt 200 ] || fail "--no-sound still played sound (peak $peak)"
e2e_click "$FILE_X" "$BAR_Y"
e2e_click 40 "$(popup_row_y 1)"
e2e_wait_exit 5
[ "$E2E_EXIT_STATUS" = 0 ] || fail "File/Exit after --no-sound ended the game with status $E2E_EXIT_STATUS"
[ ! -e "$E2E_TMP/config/spindrel/settings.ini" ] || fail "--no-sound was saved as a setting"
note "--no-sound"

# --data-dir: the data home holds a record of five entries, the chosen folder none; the
# high-score view shows the folder's empty table, and with the record moved there, its entries.
view_scores() {
    e2e_launch
    e2e_wait_window
    sleep 1
    e2e_click "$GAME_X" "$BAR_Y"
    e2e_click 60 "$(popup_row_y 3)"
    sleep 2
    e2e_shot "$1"
    e2e_click "$FILE_X" "$BAR_Y"
    e2e_click 40 "$(popup_row_y 1)"
    e2e_wait_exit 5
    [ "$E2E_EXIT_STATUS" = 0 ] || fail "File/Exit ended the game with status $E2E_EXIT_STATUS"
}
record="$source_dir/tests/fuzz/corpus/high_score_record/stepped"
mkdir -p "$E2E_TMP/data/Quillon/Spindrel" "$E2E_TMP/portable"
cp "$record" "$E2E_TMP/data/Quillon/Spindrel/highscores"
E2E_ARGS=(--data-dir "$E2E_TMP/portable")
view_scores empty_folder
E2E_ARGS=()
view_scores data_home
mkdir -p "$E2E_TMP/run" && cp "$record" "$E2E_TMP/run/highscores"
rm "$E2E_TMP/data/Quillon/Spindrel/highscores"
# A relative folder is taken from where the game was started.
(cd "$E2E_TMP" && E2E_ARGS=(--data-dir=run) && view_scores relative_folder)
differ=$(e2e_changed empty_folder data_home 700x560+0+30)
[ "$differ" -gt 2000 ] || fail "the record in the data home was shown with --data-dir ($differ px differ)"
same=$(e2e_changed data_home relative_folder 700x560+0+30)
[ "$same" -lt 500 ] || fail "the record in the --data-dir folder was not shown ($same px differ)"
[ ! -e "$E2E_TMP/data/Quillon/Spindrel/highscores" ] || fail "the data home was written to"
note "pass"
