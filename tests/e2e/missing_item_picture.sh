#!/usr/bin/env bash
# An item whose picture is missing, in the real program: the signpost gives the item "Zauberstab", which has
# no picture in \data\objekte\. A message names the item and the file; the item goes into the bag all the
# same, its slot shows a light tile with the item's name, and picked up, the tile follows the pointer.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

script="$(e2e_game_file data/skript.txt)"
e2e_ini_set "$script" 01 Aktion1 "inv+Zauberstab"
[ -e "$(e2e_game_file data/objekte/Zauberstab.jpg)" ] && e2e_fail "the demo has a picture of the Zauberstab"

e2e_start_display 1366x768x24
e2e_skin_metrics
# Slot 1 of the wald skin: design 708, 84, 64 pixels.
slot_x="$(e2e_skin_x 708)"
slot_y="$(e2e_skin_y 84)"
size="$(e2e_scaled 64)"
read -r sign_x sign_y <<<"$(e2e_object_point 01 1 40 20)"
read -r area_x area_y _ <<<"$(e2e_place_area)"

# The tile: light inside its frame, with dark writing in the middle.
shows_tile() { # shot x y: the tile's top left corner
    local shot="$1" x="$2" y="$3" dark
    e2e_colour_near "$(e2e_pixel "$shot" $((x + 3)) $((y + 3)))" F6F0E0 16 || return 1
    dark="$(convert "$shot" -crop "$((size - 8))x$((size - 8))+$((x + 4))+$((y + 4))" +repage -colorspace Gray \
        -threshold 35% -negate -format '%[fx:mean*w*h]' info:)"
    [ "${dark%.*}" -ge 5 ]
}

e2e_start_program
e2e_wait_window "$(e2e_skin_caption)" >/dev/null
e2e_click "$sign_x" "$sign_y"
box="$(e2e_wait_message_box)" || exit 1
expected="Fabelkraft"$'\t'"Das Bild eines Gegenstands fehlt:\n„Zauberstab“: die Datei \\data\\objekte\\Zauberstab.jpg wurde nicht gefunden.\nDer Gegenstand ist trotzdem im Inventar."
[ "$(e2e_message_boxes)" = "$expected" ] || e2e_fail "unexpected message: $(e2e_message_boxes)"
e2e_key Return "$box"
e2e_wait_gone "$box"

e2e_expect_screen 30 tile shows_tile "$slot_x" "$slot_y" || e2e_fail "slot 1 does not show the Zauberstab's tile"

e2e_double_click $((slot_x + size / 2)) $((slot_y + size / 2))
x=$((area_x + 200))
y=$((area_y + 150))
# From up and left of the point, so that the pointer never lands on the tile it carries.
xdotool mousemove --sync $((x - 80)) $((y - 80))
xdotool mousemove --sync "$x" "$y"
e2e_expect_screen 30 held shows_tile $((x + 10)) $((y + 10)) || e2e_fail "the picked-up tile does not follow the pointer"
e2e_program_running || e2e_fail "the program ended"
e2e_pass
