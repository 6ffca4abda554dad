#!/usr/bin/env bash
# The hint key in the real program: part of the demo is played with the pointer (the key fetched from the
# lake, back on the clearing), then F1 asks three times, each hint box closed with Escape: the place, the
# object, the action with the way there. The third hint is then followed with real clicks, finding the
# objects and the place by the names it gives: the click on the way it names brings the place it names on
# screen, and the item used on the object it names opens the chest (the map takes the key's slot).
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
script="$(e2e_game_file data/skript.txt)"
skin_file="$(e2e_game_file skins/wald.fim)" || e2e_fail "the demo has no wald skin"
IFS=';' read -r bild_top bild_left _ <<<"$(LC_ALL=C e2e_ini_get "$skin_file" Form Bild)"
picture() { e2e_game_file "$1" || e2e_fail "the demo has no $1"; }
schluessel="$(picture data/objekte/Schlüssel.jpg)"
karte="$(picture data/objekte/Karte.jpg)"

e2e_start_display 1366x768x24
e2e_skin_metrics
place_x() { echo $(($(e2e_skin_x "$bild_left") + $(e2e_scaled "$1"))); }
place_y() { echo $(($(e2e_skin_y "$bild_top") + $(e2e_scaled "$1"))); }
entry() { LC_ALL=C e2e_ini_get "$script" "$1" "$2" | iconv -f CP1252 -t UTF-8; }

click_object() { # place n: the middle of the object's picture
    local image file w h
    image="$(entry "$1" "Image$2")"
    [ -n "$image" ] || e2e_fail "place $1 has no Image$2"
    file="$(e2e_game_file "data/$(e2e_field "$image" 9 | tr '\\' '/')")" || e2e_fail "no picture for $1 Image$2"
    read -r w h < <(identify -format '%w %h' "$file")
    e2e_click "$(place_x $(($(e2e_field "$image" 5) + w / 2)))" "$(place_y $(($(e2e_field "$image" 4) + h / 2)))"
}
place_shows() { # shot place
    local share
    share="$(e2e_region_difference "$1" $(($(place_x 0) + 4)) $(($(place_y 0) + 4)) $(($(e2e_scaled 640) - 8)) \
        $(($(e2e_scaled 480) - 8)) "$(picture "data/bilder/$2.jpg")" 20)"
    [ "$share" -le 25 ] || e2e_fail "place $2 is not on screen ($share% of the place area differs)"
}
wait_for_place() { e2e_expect_screen 30 "place-$1" place_shows "$1"; }
# Slot i of the wald skin: four in a row, 64 design pixels with 8 between, from design 708, 84.
slot_left() { e2e_skin_x $((708 + ($1 - 1) % 4 * 72)); }
slot_top() { e2e_skin_y $((84 + ($1 - 1) / 4 * 72)); }
slot_size="$(e2e_scaled 64)"
slot_shows() { # shot slot picture
    e2e_region_matches "$1" $(($(slot_left "$2") + 1)) $(($(slot_top "$2") + 1)) $((slot_size - 2)) \
        $((slot_size - 2)) "$3" 20 || e2e_fail "slot $2 does not show $(basename "$3")"
}

# The names the hints give, found in the script file as a player cannot see them.
object_named() { # place name: the object's number
    local n
    for n in $(seq 1 20); do
        [ "$(entry "$1" "Name$n")" = "$2" ] && { echo "$n"; return 0; }
    done
    e2e_fail "place $1 has no object named „$2“"
}
place_named() { # name: the place's id
    local id
    for id in $(grep -a -o '^\[[0-9][0-9]\]' "$script" | tr -d '[]'); do
        [ "$(entry "$id" Name)" = "$1" ] && { echo "$id"; return 0; }
    done
    e2e_fail "no place is named „$1“"
}

e2e_start_program
wid="$(e2e_wait_window "$(e2e_skin_caption)")" || exit 1
wait_for_place 01

# ---- part of the demo: the key from the lake, back to the clearing
click_object 01 4
wait_for_place 04
click_object 04 4
e2e_expect_screen 30 key slot_shows 1 "$schluessel"
click_object 04 1
wait_for_place 01

# ---- F1 three times, each box closed with Escape
hints=()
for n in 1 2 3; do
    e2e_key F1 "$wid"
    box="$(e2e_wait_message_box)" || exit 1
    line="$(e2e_message_boxes | sed -n "${n}p")"
    [ "${line%%$'\t'*}" = Tipp ] || e2e_fail "hint $n came in a box titled „${line%%$'\t'*}“"
    hints+=("${line#*$'\t'}")
    e2e_log "hint $n: ${hints[-1]}"
    e2e_key Escape "$box"
    e2e_wait_gone "$box"
done
[ "${hints[0]}" = "Im Ort „Die Hütte“ gibt es noch etwas zu tun." ] || e2e_fail "the first hint: ${hints[0]}"
[ "${hints[1]}" = "Sieh dir „Truhe“ genauer an." ] || e2e_fail "the second hint: ${hints[1]}"

# ---- the third hint followed: "Geh über „W“ zum Ort „P“. Benutze dort „I“ mit „O“."
pattern='^Geh über „([^“]+)“ zum Ort „([^“]+)“\. Benutze dort „([^“]+)“ mit „([^“]+)“\.$'
[[ "${hints[2]}" =~ $pattern ]] || e2e_fail "the third hint names no way and no use: ${hints[2]}"
way="${BASH_REMATCH[1]}" target="$(place_named "${BASH_REMATCH[2]}")" item="${BASH_REMATCH[3]}" object="${BASH_REMATCH[4]}"
[ "$item" = Schlüssel ] || e2e_fail "the third hint uses „$item“, not the key in slot 1"
click_object 01 "$(object_named 01 "$way")"
wait_for_place "$target" || e2e_fail "the way „$way“ did not lead to „${BASH_REMATCH[2]}“"
e2e_double_click $(($(slot_left 1) + slot_size / 2)) $(($(slot_top 1) + slot_size / 2))
sleep 0.3
click_object "$target" "$(object_named "$target" "$object")"
e2e_expect_screen 30 opened slot_shows 1 "$karte"
[ "$(e2e_message_boxes | wc -l)" = 3 ] || e2e_fail "other boxes came up: $(e2e_message_boxes)"
e2e_pass
