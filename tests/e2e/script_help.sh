# The code box's help and the watch in the real window, with real keys: "mseg" typed into the code box brings
# a finding into the list under it; "la" completed with Ctrl+Space becomes "lade", and Ctrl+Space again offers
# the demo's places, of which the second is chosen with the arrow key and Return and stored; the watch
# (Ctrl+W) shows more lines once a click has set a flag (the signpost now leads into the hut, whose
# greeting sets flag 2); and --trace writes the trace of that click to standard error.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
e2e_start_display 1366x768x24
e2e_start_program developer --trace
e2e_wait_window "$(e2e_skin_caption)" >/dev/null

SCRIPT="$(e2e_game_file data/skript.txt)"
read -r BILD_X BILD_Y BILD_W BILD_H <<<"$(e2e_place_area)"
read -r FACTOR SHIFT _ <<<"$(e2e_skin_layout)"
[ "$FACTOR" = 1 ] || e2e_fail "this test expects the factor 1 on a 1366x768 screen, not $FACTOR"

# The code panel lies centred over the place area at its design top, its controls inside its 2-pixel border:
# the code box at 8,72 (577 by 81), the findings' list under it at 8,160 (577 by 70).
centred() { awk -v w="$BILD_W" -v x="$BILD_X" -v p="$1" 'BEGIN { v = w / 2 - p / 2 + x; r = int(v); if (v - r == 0.5 && r % 2 == 0) print r; else printf "%d\n", v + 0.5 }'; }
CODE_X=$(($(centred 601) + 2)) CODE_Y=$((136 + 2))
LIST_X=$((CODE_X + 8)) LIST_Y=$((CODE_Y + 160)) LIST_W=577 LIST_H=70
# The watch opens at the window's right edge (377 wide, 8 from the edge) at its design top 40; its list of the
# game's state lies at 8,24 inside its border.
WATCH_X=$((E2E_SCREEN_W - 377 - 8 + 2 + 8)) WATCH_Y=$((40 + 2 + 24)) WATCH_W=357 WATCH_H=208

# Dark pixels (text) in a region of a shot.
dark_pixels() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace Gray -threshold 50% -negate \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The lines of text in a region: bands of rows that hold dark pixels.
text_lines() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace Gray -threshold 50% -scale "1x${5}!" txt:- |
        awk -F'[()]' 'NR > 1 { split($2, v, ","); dark = (v[1] + 0 < 250); if (dark && !in_line) lines++; in_line = dark } END { print lines + 0 }'
}

choose_entry() {
    local n="$1"
    e2e_wait_menu >/dev/null || exit 1
    for _ in $(seq "$n"); do xdotool key Down; done
    xdotool key Return
}

e2e_expect_screen 30 start e2e_region_matches "$BILD_X" "$BILD_Y" "$BILD_W" "$BILD_H" "$E2E_GAME/data/bilder/01.jpg" 20 ||
    e2e_fail "place 01 did not show"

# ---- the signpost's action script in the code panel: a finding as the author types

read -r SIGN_X SIGN_Y <<<"$(e2e_object_point 01 1 60 30)"
e2e_click "$SIGN_X" "$SIGN_Y" 3
choose_entry 4 # "Aktionscode bearbeiten"
list_empty() { [ "$(dark_pixels "$1" "$LIST_X" "$LIST_Y" "$LIST_W" "$LIST_H")" -lt 5 ]; }
panel_open() { e2e_expect_pixel "$1" $((CODE_X + 20)) $((CODE_Y + 72 + 60)) FFFFFF 8 "the code box" && list_empty "$1"; }
e2e_expect_screen 30 panel panel_open || e2e_fail "the code panel with an empty list of findings did not show"

e2e_click $((CODE_X + 8 + 280)) $((CODE_Y + 72 + 40)) # into the code box
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 40 "mseg"
finding_listed() { [ "$(text_lines "$1" "$LIST_X" "$LIST_Y" "$LIST_W" "$LIST_H")" -ge 1 ]; }
e2e_expect_screen 20 finding finding_listed || e2e_fail "no finding under the code box after typing mseg"

# ---- completion: "la", Ctrl+Space, Ctrl+Space, the second place

xdotool key ctrl+a
xdotool type --delay 40 "la"
xdotool key ctrl+space
sleep 0.5
xdotool key ctrl+space
sleep 0.8 # the list of places pops up at the cursor
xdotool key Down Return
sleep 0.5
e2e_expect_screen 20 completed list_empty || e2e_fail "the completed script still has findings"
e2e_click $((CODE_X + 520 + 32)) $((CODE_Y + 8 + 12)) # "eintragen"
box="$(e2e_wait_message_box)" || exit 1
e2e_key Return "$box"
e2e_wait_gone "$box"
stored() { [ "$(e2e_ini_get "$SCRIPT" 01 Aktion1)" = "lade02" ]; }
e2e_until 30 stored || e2e_fail "the script file holds Aktion1=$(e2e_ini_get "$SCRIPT" 01 Aktion1), not lade02"

# ---- the watch: one line more when the click has set a flag

xdotool key ctrl+w
watch_open() { [ "$(text_lines "$1" "$WATCH_X" "$WATCH_Y" "$WATCH_W" "$WATCH_H")" -ge 4 ]; }
e2e_expect_screen 20 watch watch_open || e2e_fail "the watch did not show"
before_lines="$(text_lines "$(e2e_screenshot watch-before)" "$WATCH_X" "$WATCH_Y" "$WATCH_W" "$WATCH_H")"
e2e_click "$SIGN_X" "$SIGN_Y"
more_lines() { [ "$(text_lines "$1" "$WATCH_X" "$WATCH_Y" "$WATCH_W" "$WATCH_H")" -gt "$before_lines" ]; }
e2e_expect_screen 30 watch-after more_lines ||
    e2e_fail "the watch shows $(text_lines "$E2E_SHOT" "$WATCH_X" "$WATCH_Y" "$WATCH_W" "$WATCH_H") lines, no more than $before_lines"

traced() {
    grep -q 'fabelkraft.trace: Skript (Klick auf Objekt 1 am Ort 01 (Aktion1)): lade02' "$E2E_TMP/program.log" &&
        grep -q 'fabelkraft.trace: .*Merker 2: False → True' "$E2E_TMP/program.log"
}
e2e_until 20 traced || e2e_fail "standard error holds no trace of the click"

e2e_program_running || e2e_fail "the program ended"
e2e_pass
