# Items and saves in the real program, played through the demo game with the pointer: the mushroom and the
# key go into the bag and show stretched in their slots, the key picked up follows the pointer and opens the
# chest in the hut (the key is used up, the map takes its slot, the achievement box shows), the game is saved
# into slot 1 through the chooser, then quit through the quit question, which saves once more over slot 1 and
# ends the program. Started again, the game loads slot 1 and shows the saved place, inventory and flags: the
# key stays away from the lake and the boat knows where to row.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

skin_file="$(e2e_game_file skins/wald.fim)" || e2e_fail "the demo has no wald skin"
form="$(LC_ALL=C e2e_ini_get "$skin_file" Form Form | iconv -f CP1252 -t UTF-8)"
caption="$(e2e_field "$form" 1)"
IFS=';' read -r bild_top bild_left _ <<<"$(LC_ALL=C e2e_ini_get "$skin_file" Form Bild)"
slot_file() { e2e_game_file "data/Spielstände/Save$1.ini"; }
picture() { e2e_game_file "$1" || e2e_fail "the demo has no $1"; }
pilz="$(picture data/objekte/Pilz.jpg)"
schluessel="$(picture data/objekte/Schlüssel.jpg)"
karte="$(picture data/objekte/Karte.jpg)"

e2e_start_display 1366x768x24

# ---- where things are on the screen: design pixels times the factor, skin controls shifted to the centre,
# place objects measured from the place area's corner.
e2e_skin_metrics
scaled() { e2e_scaled "$1"; }
skin_x() { e2e_skin_x "$1"; }
skin_y() { e2e_skin_y "$1"; }
place_x() { echo $(($(skin_x "$bild_left") + $(scaled "$1"))); }
place_y() { echo $(($(skin_y "$bild_top") + $(scaled "$1"))); }

# The middle of object n of a place: its left and top from the script file, its size from its picture.
object_middle() {
    local place="$1" n="$2" entry file w h
    entry="$(LC_ALL=C e2e_ini_get "$(e2e_game_file data/skript.txt)" "$place" "Image$n" | iconv -f CP1252 -t UTF-8)"
    [ -n "$entry" ] || e2e_fail "place $place has no Image$n"
    file="$(e2e_game_file "data/$(e2e_field "$entry" 9 | tr '\\' '/')")" || e2e_fail "no picture for $place Image$n"
    read -r w h < <(identify -format '%w %h' "$file")
    echo "$(place_x $(($(e2e_field "$entry" 5) + w / 2))) $(place_y $(($(e2e_field "$entry" 4) + h / 2)))"
}
click_object() {
    local x y
    read -r x y < <(object_middle "$1" "$2")
    e2e_click "$x" "$y"
}

# Slot i (1 to 12) of the wald skin: four in a row, 64 pixels with 8 between, from design 708, 84.
slot_left() { skin_x $((708 + ($1 - 1) % 4 * 72)); }
slot_top() { skin_y $((84 + ($1 - 1) / 4 * 72)); }
slot_size="$(scaled 64)"
slot_shows() { # shot slot picture: the slot's inner area shows the picture stretched over it
    e2e_region_matches "$1" $(($(slot_left "$2") + 1)) $(($(slot_top "$2") + 1)) $((slot_size - 2)) \
        $((slot_size - 2)) "$3" 20
}
expect_slot() { slot_shows "$1" "$2" "$3" || e2e_fail "slot $2 does not show $(basename "$3") ($4)"; }
expect_slot_empty() {
    local item
    for item in "$pilz" "$schluessel" "$karte"; do
        slot_shows "$1" "$2" "$item" && e2e_fail "slot $2 shows $(basename "$item"), expected it empty ($3)"
    done
    return 0
}
place_shows() { # shot place: the place area shows the place's picture (its objects cover little of it)
    local share
    share="$(e2e_region_difference "$1" $(($(place_x 0) + 4)) $(($(place_y 0) + 4)) $(($(scaled 640) - 8)) \
        $(($(scaled 480) - 8)) "$(picture "data/bilder/$2.jpg")" 20)"
    [ "$share" -le 25 ] || e2e_fail "place $2 is not on screen ($share% of the place area differs) ($3)"
}
menu_button() { # 1 Beenden, 2 Speichern, 3 Laden: their design tops are 434, 322, 378
    local tops=(0 434 322 378)
    e2e_click "$(skin_x $((708 + 140)))" "$(skin_y $((tops[$1] + 22)))"
}
# Spielstand(0), slot 1, inside the chooser, which is centred over the place area: clicked once the chooser
# shows.
chooser_slot1() {
    e2e_expect_screen 30 chooser e2e_chooser_shown || e2e_fail "no chooser to pick slot 1 in ($1)"
    local panel_left=$(($(place_x 0) + $(scaled 320) - $(scaled 680) / 2))
    local x=$((panel_left + $(scaled 160))) y=$(($(skin_y 136) + $(scaled 116)))
    e2e_click "$x" "$y"
}
# Waits until the place shows, before a click on one of its objects.
wait_for_place() { e2e_expect_screen 30 "place-$1" place_shows "$1" "$2"; }
# The held key shows 10 pixels right of and below the pointer at x, y of the place area, and no longer at
# the earlier point, if one is given.
held_key_at() {
    e2e_region_matches "$1" $(($(place_x 0) + $2 + held_offset + 2)) $(($(place_y 0) + $3 + held_offset + 2)) \
        $((slot_size - 4)) $((slot_size - 4)) "$schluessel" 25
}
key_follows() { # shot x y [earlier_x earlier_y]
    held_key_at "$1" "$2" "$3" || e2e_fail "the held key is not beside the pointer at $2,$3 of the place area"
    [ -z "${4:-}" ] || ! held_key_at "$1" "$4" "$5" || e2e_fail "the held key stayed behind where the pointer was"
}

# ---- first run: collect, use, save, quit
e2e_start_program
e2e_wait_window "$caption" >/dev/null
at_start() { place_shows "$1" 01 "at start"; expect_slot_empty "$1" 1 "at start"; }
e2e_expect_screen 30 start at_start

click_object 01 3                      # the mushroom
e2e_expect_screen 30 mushroom expect_slot 1 "$pilz" "after picking the mushroom"
click_object 01 4                      # the way to the lake
wait_for_place 04 "on the way to the lake"
click_object 04 4                      # the key in the grass
key_found() {
    place_shows "$1" 04 "at the lake"
    expect_slot "$1" 2 "$schluessel" "after picking up the key"
    expect_slot "$1" 1 "$pilz" "after picking up the key"
}
e2e_expect_screen 30 key key_found

click_object 04 1                      # back to the clearing
wait_for_place 01 "back from the lake"
click_object 01 2                      # on to the hut
e2e_expect_screen 30 hut place_shows 02 "in the hut"

# A double click on the key's slot picks it up; over the place area the held picture follows the pointer,
# 10 pixels right of and below it.
e2e_double_click $(($(slot_left 2) + slot_size / 2)) $(($(slot_top 2) + slot_size / 2))
held_offset=10
earlier=""
for at in "300 120" "420 200"; do
    read -r ax ay <<<"$at"
    xdotool mousemove --sync $(($(place_x 0) + ax - 5)) $(($(place_y 0) + ay - 5))
    xdotool mousemove --sync $(($(place_x 0) + ax)) $(($(place_y 0) + ay))
    # shellcheck disable=SC2086 # no earlier point at first
    e2e_expect_screen 20 "held-$ax" key_follows "$ax" "$ay" $earlier
    earlier="$ax $ay"
done

click_object 02 2                      # the key on the chest
chest_opened() {
    expect_slot "$1" 1 "$pilz" "after opening the chest"
    expect_slot "$1" 2 "$karte" "after opening the chest: the key is used up, the map takes its place"
    expect_slot_empty "$1" 3 "after opening the chest"
    # The achievement box over the place area (the skin's Picturebox entry 170;8;achibox.jpg;300;76); its
    # right end lies beyond the heading and the text.
    e2e_region_matches "$1" $(($(place_x 170) + $(scaled 282))) "$(place_y 8)" "$(scaled 16)" "$(scaled 76)" \
        "$E2E_TMP/achibox-end.png" 20 || e2e_fail "no achievement box after opening the chest"
}
convert "$(picture data/achievements/achibox.jpg)" -crop 16x76+282+0 +repage "$E2E_TMP/achibox-end.png"
e2e_expect_screen 30 chest chest_opened

menu_button 2                          # Speichern
chooser_slot1 "saving"
ini() { LC_ALL=C e2e_ini_get "$save" "$1" "$2" | iconv -f CP1252 -t UTF-8; }
saved() {
    save="$(slot_file 1)" || e2e_fail "saving into slot 1 wrote no file"
    local want section key value
    for want in "Bild Aktuell 02" "Bild Skin wald" "IFLAG Inv1 Pilz.jpg" "IFLAG Inv2 Karte.jpg" "IFLAG Inv3 " \
        "BFLAG 3 1" "AFLAG 1 1" "UFLAG 801 1" "UFLAG 803 1" "CFLAG 1 1" "CFLAG 2 1"; do
        read -r section key value <<<"$want"
        [ "$(ini "$section" "$key")" = "${value:-}" ] ||
            e2e_fail "slot 1 holds $key=\"$(ini "$section" "$key")\" in [$section], expected \"${value:-}\""
    done
}
e2e_expect 30 saved

# Once the chooser has gone, out of the hut and to the lake: the key is gone from there.
chooser_closed() { ! e2e_chooser_shown "$1" && place_shows "$1" 02 "after saving"; }
e2e_expect_screen 30 saved chooser_closed || e2e_fail "the chooser stayed after saving"
click_object 02 1                      # out of the hut
wait_for_place 01 "out of the hut"
click_object 01 4                      # to the lake: the key is gone from there
e2e_expect_screen 30 lake-again place_shows 04 "back at the lake"

menu_button 1                          # Beenden: save first? Yes, then slot 1, which asks to overwrite
box="$(e2e_wait_message_box)" || exit 1
e2e_key Return "$box"
e2e_wait_gone "$box"
chooser_slot1 "quitting"
box="$(e2e_wait_message_box)" || exit 1
e2e_key Return "$box"
e2e_wait_exit 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program did not end after the save that quitting asked for (status $E2E_STATUS)"
expected_boxes="Beenden"$'\t'"Möchtest du vorher speichern?"$'\n'"Überschreiben"$'\t'"Möchtest du diesen Spielstand wirklich überschreiben?"
[ "$(e2e_message_boxes)" = "$expected_boxes" ] || e2e_fail "unexpected message boxes: $(e2e_message_boxes)"
[ "$(ini Bild Aktuell)" = 04 ] || e2e_fail "quitting did not save over slot 1 (Aktuell=$(ini Bild Aktuell))"
[ "$(ini IFLAG Inv2)" = Karte.jpg ] || e2e_fail "the save made on quitting lost the map"

# ---- second run: load slot 1
e2e_start_program
e2e_wait_window "$caption" >/dev/null
restarted() { place_shows "$1" 01 "after the restart"; expect_slot_empty "$1" 1 "after the restart"; }
e2e_expect_screen 30 restart restarted
menu_button 3                          # Laden
chooser_slot1 "loading"
loaded() {
    place_shows "$1" 04 "after loading slot 1"
    expect_slot "$1" 1 "$pilz" "after loading slot 1"
    expect_slot "$1" 2 "$karte" "after loading slot 1"
    expect_slot_empty "$1" 3 "after loading slot 1"
}
e2e_expect_screen 30 loaded loaded

# Where the key lay there is nothing any more (uflag 803): a click there gives nothing. The boat rows to the
# cave, since the map was found (bflag 3); once the cave shows, the click before it has been handled too.
click_object 04 4
click_object 04 2
in_cave() { place_shows "$1" 03 "after taking the boat"; expect_slot_empty "$1" 3 "after clicking where the key lay"; }
e2e_expect_screen 30 cave in_cave
[ -z "$(e2e_message_boxes)" ] || e2e_fail "unexpected message boxes after loading: $(e2e_message_boxes)"
e2e_pass
