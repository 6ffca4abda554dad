# The editor reaching the whole game, in the real window with real pointer and keys, in developer mode:
# "Neuen Ort anlegen…" takes a picture typed as a full path into Qt's file chooser and shows the new place 06;
# "Objekt hier einfügen…" puts a star where the right click was; the star is dragged with the left button and,
# after "Ort wechseln…" to place 01 and back to 06 (typed into the list), stands where it was dropped; Ctrl+Z
# takes the drag, the star and the place back, the script file byte for byte as at the start. Then the door
# of the hut, which the Itemsuche, the Unload rules and the start and special scripts name by the numbers of
# the objects above it, is deleted with "Verweise anpassen?" answered "Ja"; the key still opens the chest, now
# object 1; Ctrl+Z brings the door back with the script file as before.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
e2e_start_display 1366x768x24
e2e_start_program developer
wid="$(e2e_wait_window "$(e2e_skin_caption)")" || exit 1
script="$(e2e_game_file data/skript.txt)"
cp "$script" "$E2E_TMP/skript-start.txt"

# The demo's design is 1024 by 768: factor 1, shifted 171 to the right; the place area at design 32, 40.
read -r BILD_X BILD_Y BILD_W BILD_H <<<"$(e2e_place_area)"
[ "$BILD_X $BILD_Y" = "203 40" ] || e2e_fail "this test expects the place area at 203,40, not $BILD_X,$BILD_Y"

# Pictures from outside the game folder: a place of one colour and a star.
convert -size 640x480 xc:'#C828A0' "$E2E_TMP/marktplatz.png"
convert -size 60x60 xc:'#F0E010' "$E2E_TMP/stern.png"
PLACE_COLOUR=C828A0 STAR_COLOUR=F0E010

# A right click on the place area and the n-th entry of its menu with the arrow keys (the line between the
# designed entries and the editor's own is skipped).
place_menu() {
    e2e_click "$1" "$2" 3
    e2e_wait_menu >/dev/null || exit 1
    for _ in $(seq "$3"); do xdotool key Down; done
    xdotool key Return
}
# Qt's file chooser: the full path into its name box, which has the keyboard focus, and Enter.
choose_file() {
    local box
    box="$(e2e_wait_message_box)" || exit 1
    e2e_key ctrl+a "$box"
    xdotool type --delay 20 "$1"
    xdotool key Return
    e2e_wait_gone "$box"
}
colour_at() { # shot x y colour what
    e2e_colour_near "$(e2e_pixel "$1" "$2" "$3")" "$4" 14
}
file_holds() { LC_ALL=C grep -q -F "$1" "$script"; }

e2e_expect_screen 30 start e2e_region_matches "$BILD_X" "$BILD_Y" "$BILD_W" "$BILD_H" "$E2E_GAME/data/bilder/01.jpg" 20 ||
    e2e_fail "place 01 did not show"

# ---- a new place from a picture
place_menu 700 120 7 # "Neuen Ort anlegen…"
choose_file "$E2E_TMP/marktplatz.png"
e2e_expect_screen 30 new-place colour_at $((BILD_X + 300)) $((BILD_Y + 200)) "$PLACE_COLOUR" ||
    e2e_fail "the new place does not show its picture"
[ -f "$E2E_GAME/data/bilder/06.jpg" ] || e2e_fail "no picture data/bilder/06.jpg"
[ "$(identify -format '%m %w %h' "$E2E_GAME/data/bilder/06.jpg")" = "JPEG 640 480" ] ||
    e2e_fail "06.jpg is no JPEG of 640 by 480"
[ "$(e2e_ini_get "$script" 06 Name)" = marktplatz ] || e2e_fail "place 06 has no section named after its picture"
cp "$script" "$E2E_TMP/skript-place.txt"

# ---- a star where the right click was: design top 150, left 100 of the place area
place_menu $((BILD_X + 100)) $((BILD_Y + 150)) 8 # "Objekt hier einfügen…"
choose_file "$E2E_TMP/stern.png"
star_at() { colour_at "$1" $((BILD_X + $2 + 30)) $((BILD_Y + $3 + 30)) "$STAR_COLOUR"; }
e2e_expect_screen 30 star star_at 100 150 || e2e_fail "the star does not show where the right click was"
[ "$(e2e_ini_get "$script" 06 Image1)" = "0;0;True;150;100;1;1;False;aktionen\\stern.png;True;z.cur" ] ||
    e2e_fail "the star's entry is $(e2e_ini_get "$script" 06 Image1)"
[ -f "$E2E_GAME/data/aktionen/stern.png" ] || e2e_fail "the star was not copied into data/aktionen"
cp "$script" "$E2E_TMP/skript-star.txt"

# ---- dragged 120 to the right and 80 down with the left button
x=$((BILD_X + 130)) y=$((BILD_Y + 180))
xdotool mousemove --sync "$x" "$y" mousedown 1
for step in 1 2 3 4; do
    sleep 0.1
    xdotool mousemove --sync $((x + 30 * step)) $((y + 20 * step))
done
sleep 0.2
xdotool mouseup 1
e2e_until 20 file_holds "Image1=0;0;True;230;220;" || e2e_fail "the drag stored $(e2e_ini_get "$script" 06 Image1)"
e2e_expect_screen 20 dragged star_at 220 230 || e2e_fail "the star does not stand where it was dropped"

# ---- "Ort wechseln…" to 01 and back: the place is built again from the file
change_place() {
    local box
    place_menu 700 120 6
    box="$(e2e_wait_message_box)" || exit 1
    e2e_key "$1" "$box"
    xdotool key "$2" Return
    e2e_wait_gone "$box"
}
change_place 0 1
e2e_expect_screen 30 back-in-01 e2e_region_matches "$BILD_X" "$BILD_Y" "$BILD_W" "$BILD_H" \
    "$E2E_GAME/data/bilder/01.jpg" 20 || e2e_fail "Ort wechseln did not load 01"
change_place 0 6
e2e_expect_screen 30 reloaded star_at 220 230 || e2e_fail "after coming back the star does not stand where it was dropped"
star_at "$E2E_SHOT" 100 150 && e2e_fail "after coming back the star stands where it stood before the drag too"

# ---- undo each
e2e_key ctrl+z "$wid"
e2e_expect_screen 20 drag-undone star_at 100 150 || e2e_fail "Ctrl+Z did not put the star back"
cmp -s "$script" "$E2E_TMP/skript-star.txt" || e2e_fail "after undoing the drag the script file differs"
e2e_key ctrl+z "$wid"
star_gone() { ! star_at "$1" 100 150 && colour_at "$1" $((BILD_X + 130)) $((BILD_Y + 180)) "$PLACE_COLOUR"; }
e2e_expect_screen 20 star-undone star_gone || e2e_fail "Ctrl+Z did not take the star away"
cmp -s "$script" "$E2E_TMP/skript-place.txt" || e2e_fail "after undoing the star the script file differs"
[ -f "$E2E_GAME/data/aktionen/stern.png" ] && e2e_fail "the star's copy stayed after Ctrl+Z"
e2e_key ctrl+z "$wid"
e2e_expect_screen 30 place-undone e2e_region_matches "$BILD_X" "$BILD_Y" "$BILD_W" "$BILD_H" \
    "$E2E_GAME/data/bilder/01.jpg" 20 || e2e_fail "Ctrl+Z did not go back to place 01"
cmp -s "$script" "$E2E_TMP/skript-start.txt" || e2e_fail "after undoing the new place the script file differs from the start"
[ -f "$E2E_GAME/data/bilder/06.jpg" ] && e2e_fail "06.jpg stayed after Ctrl+Z"

# ---- the key from the lake, then the door of the hut deleted with its references
object_middle() { # place n: the middle of the object, from its entry and its picture
    local entry file w h
    entry="$(LC_ALL=C e2e_ini_get "$script" "$1" "Image$2" | iconv -f CP1252 -t UTF-8)"
    file="$(e2e_game_file "data/$(e2e_field "$entry" 9 | tr '\\' '/')")" || e2e_fail "no picture for $1 Image$2"
    read -r w h < <(identify -format '%w %h' "$file")
    echo "$((BILD_X + $(e2e_field "$entry" 5) + w / 2)) $((BILD_Y + $(e2e_field "$entry" 4) + h / 2))"
}
click_object() {
    local x y
    read -r x y < <(object_middle "$1" "$2")
    e2e_click "$x" "$y"
}
at_place() { e2e_expect_screen 30 "place-$1" e2e_region_matches "$BILD_X" "$BILD_Y" "$BILD_W" "$BILD_H" \
    "$E2E_GAME/data/bilder/$1.jpg" 25 || e2e_fail "place $1 did not show"; }
SLOT_X=$((171 + 708 + 32)) SLOT_Y=$((84 + 32)) # the middle of inventory slot 1, 64 pixels with its border
schluessel="$(e2e_game_file data/objekte/Schlüssel.jpg)"
key_in_slot() { e2e_region_matches "$1" $((SLOT_X - 31)) $((SLOT_Y - 31)) 62 62 "$schluessel" 20; }

click_object 01 4 && at_place 04
click_object 04 4
e2e_expect_screen 30 key key_in_slot || e2e_fail "the key is not in slot 1"
click_object 04 1 && at_place 01
click_object 01 2 && at_place 02
cp "$script" "$E2E_TMP/skript-hut.txt"

read -r dx dy < <(object_middle 02 1)
e2e_click "$dx" "$dy" 3
e2e_wait_menu >/dev/null || exit 1
for _ in $(seq 6); do xdotool key Down; done # "Image löschen"
xdotool key Return
box="$(e2e_wait_message_box)" || exit 1
asked="$(e2e_message_boxes | tail -n 1)"
case "$asked" in
    "Image löschen"$'\t'"Image 1 wird gelöscht"*"[02] Itemsuche: „item2%Schlüssel%3%True%extrTruheÖffnen“ – Image 2 wird Image 1"*"Verweise anpassen?") ;;
    *) e2e_fail "the deletion asked first: $asked" ;;
esac
e2e_key Return "$box" # "Ja", the default
e2e_wait_gone "$box"
box="$(e2e_wait_message_box)" || exit 1
e2e_message_boxes | tail -n 1 | grep -q "Sicher, dass sie diesen Code unwiederruflich aus dem skript löschen wollen?" ||
    e2e_fail "then the deletion asked: $(e2e_message_boxes | tail -n 1)"
e2e_key Return "$box" # "OK"
e2e_wait_gone "$box"
itemsuche_renumbered() { [ "$(LC_ALL=C e2e_ini_get "$script" 02 Itemsuche | iconv -f CP1252 -t UTF-8)" = "item1%Schlüssel%3%True%extrTruheÖffnen" ]; }
e2e_until 20 itemsuche_renumbered || e2e_fail "the Itemsuche is $(e2e_ini_get "$script" 02 Itemsuche)"
[ "$(e2e_ini_get "$script" 02 Unload)" = "804%3;805%2;806%4;807%1" ] || e2e_fail "the Unload rules are $(e2e_ini_get "$script" 02 Unload)"
[ "$(e2e_ini_get "$script" Start Start)" = "Mult5;cflg%1%0;cflg%2%0;cflg%7%0;unlo%3%804;unlo%4%806" ] ||
    e2e_fail "the start script is $(e2e_ini_get "$script" Start Start)"
cp "$script" "$E2E_TMP/skript-deleted.txt"

# ---- the key still opens the chest, object 1 now: the closed chest goes, the key is used up
at_place 02
closed="$(e2e_screenshot closed-chest)"
e2e_double_click "$SLOT_X" "$SLOT_Y"
read -r cx cy < <(object_middle 02 1)
xdotool mousemove --sync $((cx - 5)) $((cy - 5))
e2e_click "$cx" "$cy"
chest_opened() {
    e2e_region_differs "$closed" "$1" $((BILD_X + 150)) $((BILD_Y + 330)) 130 96 && ! key_in_slot "$1"
}
e2e_expect_screen 30 chest-open chest_opened || e2e_fail "the key did not open the chest after the deletion"

# ---- Ctrl+Z brings the door and every number back
cmp -s "$script" "$E2E_TMP/skript-deleted.txt" || e2e_fail "playing changed the script file"
e2e_key ctrl+z "$wid"
e2e_until 20 cmp -s "$script" "$E2E_TMP/skript-hut.txt" || e2e_fail "after Ctrl+Z the script file differs from before the deletion"

e2e_program_running || e2e_fail "the program ended"
e2e_pass
