# The editor in the real window, with real keys: in developer mode the signpost of place 01 gets the position
# panel from its menu, moves three pixels right with the arrow key and twenty down after F, and is stored
# (answered Yes); the entry in the script file holds the new design position, and after leaving the place
# and coming back the signpost stands there. Then the mushroom is deleted from its menu and is gone from
# the place and the file; Ctrl+Z brings it back, the script file byte for byte as before the deletion.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
# The mushroom deleted below is named by place 01's Unload rule and by the special script that picks it;
# without them the deletion asks only its own question (what it asks about references is
# editor_whole_game's business).
e2e_ini_set "$(e2e_game_file data/skript.txt)" 01 Unload ""
LC_ALL=C sed -i 's/^\(PilzPfl.*=\)Mult4;unlo%3%801;/\1Mult3;/' "$(e2e_game_file data/skript.txt)"
e2e_start_display 1366x768x24
e2e_start_program developer
wid="$(e2e_wait_window "Fabelkraft – Der verzauberte Wald")" || exit 1

# The demo skin is 1024 by 768 design pixels: on a 1366 by 768 screen the factor is 1 and the design is
# centred, 171 pixels from the left edge. The place area lies at design 32,40 (640 by 480).
BILD_X=$((171 + 32)) BILD_Y=40 BILD_W=640 BILD_H=480
# The position panel, unscaled at window 144,56, 94 by 73.
PANEL_X=144 PANEL_Y=56 PANEL_W=94 PANEL_H=73
script="$(e2e_game_file data/skript.txt)"

# The screen region of an object by its Image entry (top and left in design pixels) and its size, with a
# margin of 25 pixels around it.
region() { echo "$((BILD_X + $2 - 25)) $((BILD_Y + $1 - 25)) $(($3 + 50)) $(($4 + 50))"; }

# Waits until the region of a new shot differs from the same region of a reference shot; prints the shot.
shot_when_changed() {
    local reference="$1" name="$2" x="$3" y="$4" w="$5" h="$6" now
    for _ in $(seq 30); do
        now="$(e2e_screenshot "$name")"
        e2e_region_differs "$reference" "$now" "$x" "$y" "$w" "$h" || continue
        echo "$now"
        return 0
    done
    e2e_fail "nothing changed on screen for $name"
}

# The right mouse button on an object, then the n-th entry of its menu chosen with the arrow keys.
choose_from_menu() {
    local x="$1" y="$2" entry="$3"
    e2e_click "$x" "$y" 3
    e2e_wait_menu >/dev/null || exit 1
    for _ in $(seq "$entry"); do xdotool key Down; done
    xdotool key Return
}

for _ in $(seq 30); do
    start="$(e2e_screenshot start)"
    e2e_region_matches "$start" "$BILD_X" "$BILD_Y" "$BILD_W" "$BILD_H" "$E2E_GAME/data/bilder/01.jpg" 20 && break
done

# ---- the position panel on the signpost (Image1: top 250, left 70; its board about 120 by 80)
signpost="$(e2e_ini_get "$script" 01 Image1)"
[ "$(e2e_field "$signpost" 4);$(e2e_field "$signpost" 5)" = "250;70" ] || e2e_fail "the demo's signpost moved: $signpost"
choose_from_menu $((BILD_X + 70 + 60)) $((BILD_Y + 250 + 30)) 2 # "Bildposition bearbeiten"
panel="$(shot_when_changed "$start" panel $PANEL_X $PANEL_Y $PANEL_W $PANEL_H)" || exit 1

for key in Right Right Right f Down Down; do
    xdotool key "$key"
    sleep 0.1
done
read -r rx ry rw rh <<<"$(region 250 70 140 130)"
moved="$(shot_when_changed "$panel" moved "$rx" "$ry" "$rw" "$rh")" || exit 1

xdotool key Return
box="$(e2e_wait_message_box)" || exit 1
question="$(e2e_message_boxes | tail -n 1)"
[ "$question" = $'Fabelkraft\tBild/Skinimage=01/1\\n\\nPosition(T/L)=310/276\\n\\nEintragen?' ] ||
    e2e_fail "the store asked: $question"
e2e_key Return "$box" # "Ja"
# The question came after every key before it was handled: the signpost stands where they moved it.
e2e_wait_gone "$box"
moved="$(e2e_screenshot moved-stored)"
for _ in $(seq 50); do
    stored="$(e2e_ini_get "$script" 01 Image1)"
    [ "$stored" != "$signpost" ] && break
    sleep 0.1
done
[ "$stored" = "0;0;True;270;73;1;1;False;aktionen\\schild.png;True;z.cur" ] || e2e_fail "the stored entry is $stored"

# Escape closes the panel (the window gets the keyboard back from the box first, as a window manager gives
# it). Then leave the place through the arrow to the hut (Image2: top 330, left 8) and come back through
# the door (place 02, Image1: top 130, left 40): the place is built again from the file.
e2e_key Escape "$wid"
for _ in $(seq 30); do
    closed="$(e2e_screenshot closed)"
    e2e_region_differs "$start" "$closed" $PANEL_X $PANEL_Y $PANEL_W $PANEL_H || break
done
e2e_region_differs "$start" "$closed" $PANEL_X $PANEL_Y $PANEL_W $PANEL_H && e2e_fail "Escape did not close the panel"
e2e_click $((BILD_X + 8 + 32)) $((BILD_Y + 330 + 24))
hut="$(shot_when_changed "$moved" hut "$BILD_X" "$BILD_Y" "$BILD_W" "$BILD_H")" || exit 1
e2e_click $((BILD_X + 40 + 55)) $((BILD_Y + 130 + 100))
back="$(shot_when_changed "$hut" back "$BILD_X" "$BILD_Y" "$BILD_W" "$BILD_H")" || exit 1
e2e_region_differs "$moved" "$back" "$rx" "$ry" "$rw" "$rh" &&
    e2e_fail "after coming back the signpost does not stand where it was moved to (shots $moved, $back)"
e2e_region_differs "$start" "$back" "$rx" "$ry" "$rw" "$rh" ||
    e2e_fail "after coming back the signpost stands where it stood at the start"

# ---- deleting the mushroom (Image3: top 400, left 400, about 60 by 60), then Ctrl+Z
cp "$script" "$E2E_TMP/before-deletion.txt"
mushroom="$(e2e_ini_get "$script" 01 Image3)"
lake_arrow="$(e2e_ini_get "$script" 01 Image4)"
choose_from_menu $((BILD_X + 400 + 28)) $((BILD_Y + 400 + 30)) 6 # "Image löschen"
box="$(e2e_wait_message_box)" || exit 1
e2e_message_boxes | tail -n 1 | grep -q "Sicher, dass sie diesen Code unwiederruflich aus dem skript löschen wollen?" ||
    e2e_fail "the deletion asked: $(e2e_message_boxes | tail -n 1)"
e2e_key Return "$box" # "OK"
read -r mx my mw mh <<<"$(region 400 400 60 60)"
deleted="$(shot_when_changed "$back" deleted "$mx" "$my" "$mw" "$mh")" || exit 1
[ "$(e2e_ini_get "$script" 01 Image3)" = "$lake_arrow" ] || e2e_fail "Image3 is not the former Image4 after the deletion"
[ -z "$(e2e_ini_get "$script" 01 Image4)" ] || e2e_fail "Image4 is still in the file after the deletion"
[ "$(e2e_ini_get "$script" 01 Aktion3)" = "lade04" ] || e2e_fail "Aktion3 did not follow its Image"

e2e_key ctrl+z "$wid"
undone="$(shot_when_changed "$deleted" undone "$mx" "$my" "$mw" "$mh")" || exit 1
cmp -s "$script" "$E2E_TMP/before-deletion.txt" || e2e_fail "after Ctrl+Z the script file differs from before the deletion"
[ "$(e2e_ini_get "$script" 01 Image3)" = "$mushroom" ] || e2e_fail "Image3 is not the mushroom again"
e2e_region_differs "$back" "$undone" "$mx" "$my" "$mw" "$mh" &&
    e2e_fail "after Ctrl+Z the mushroom does not show as before (shots $back, $undone)"

e2e_program_running || e2e_fail "the program ended"
[ "$(e2e_message_boxes | wc -l)" = 2 ] || e2e_fail "other message boxes came up: $(e2e_message_boxes)"
e2e_pass
