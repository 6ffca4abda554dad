#!/usr/bin/env bash
# A place with broken objects does not trap the player: in the first place the signpost's picture is
# missing and the mushroom's position is no number, both entries before the ways out. One message box,
# titled "Fabelkraft", names the place, the script file and both entries with their fields; once it is
# closed, the place shows its other objects and its greeting (the Onload script ran), and a click on the way
# to the hut leads there.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

script="$(e2e_game_file data/skript.txt)" || e2e_fail "the demo has no script file"
# e2e_ini_set hands the value to awk, which reads a backslash pair as one.
e2e_ini_set "$script" 01 Image1 "0;0;True;250;70;1;1;False;aktionen\\\\fehlt.png;True;0"
e2e_ini_set "$script" 01 Image3 "0;0;True;unten;400;1;1;False;aktionen\\\\pilz.png;True;0"

e2e_start_display 1366x768x24
read -r area_x area_y area_w area_h <<<"$(e2e_place_area)"
read -r hut_x hut_y <<<"$(e2e_object_point 01 2 32 24)"

e2e_start_program
e2e_wait_window "$(e2e_skin_caption)" >/dev/null
box="$(e2e_wait_message_box)" || exit 1
boxes="$(e2e_message_boxes)"
[ "$(printf '%s\n' "$boxes" | wc -l)" = 1 ] || e2e_fail "more than one box: $boxes"
for part in "Fabelkraft"$'\t' "Bild 01" '\data\skript.txt' "Image1, Feld 9" "fehlt.png" "Image3, Feld 4" "unten"; do
    case "$boxes" in *"$part"*) ;; *) e2e_fail "the box does not name $part: $boxes" ;; esac
done
e2e_key Return "$box"

# The place is there behind the box: its picture, and its Onload greeting on the status line (the demo's
# status line lies below the place area, design 32,536, 640 by 40, light text on a dark ground; at 1366 by
# 768 the design is centred 171 pixels from the left at its own size).
place_shows() { e2e_region_matches "$1" "$area_x" "$area_y" "$area_w" "$area_h" "$E2E_GAME/data/bilder/$2.jpg" "$3"; }
clearing_greets() {
    place_shows "$1" 01 25 || e2e_fail "the place area does not show place 01"
    local text_pixels
    text_pixels="$(convert "$1" -crop "640x40+$((171 + 32))+536" +repage -fuzz 20% -fill white -opaque "#FAEAC8" \
        -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:)"
    [ "$text_pixels" -ge 100 ] || e2e_fail "no greeting on the status line: the Onload script did not run"
}
e2e_expect_screen 30 clearing clearing_greets
e2e_program_running || e2e_fail "the program ended"

e2e_click "$hut_x" "$hut_y"
e2e_expect_screen 30 hut place_shows 02 20 || e2e_fail "the way to the hut did not lead there"
[ "$(e2e_message_boxes | wc -l)" = 1 ] || e2e_fail "another box came up: $(e2e_message_boxes)"
e2e_pass
