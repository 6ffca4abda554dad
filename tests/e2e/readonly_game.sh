# A game installed read-only, in the real program: a copy of the demo whose folders and files nobody may
# write (for root, the program runs without the capabilities that pass file permissions by). The player
# earns the "Meisterwerfer" achievement at the lake, saves into slot 1 and quits through the quit question,
# which saves over slot 1 once more: the slot lies in the user's folder for the game, in the slot format, and
# the game's folder is byte for byte as it was. Started again, the game loads slot 1 from there: the lake
# shows, the fish stay gone without the achievement being granted a second time, and a save into slot 2
# holds the achievement. Started in developer mode, the game says once that edits cannot be stored.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
trap 'chmod -R u+w "$E2E_TMP" 2>/dev/null; e2e_cleanup' EXIT

skin_file="$(e2e_game_file skins/wald.fim)" || e2e_fail "the demo has no wald skin"
form="$(LC_ALL=C e2e_ini_get "$skin_file" Form Form | iconv -f CP1252 -t UTF-8)"
caption="$(e2e_field "$form" 1)"
IFS=';' read -r bild_top bild_left _ <<<"$(LC_ALL=C e2e_ini_get "$skin_file" Form Bild)"
picture() { e2e_game_file "$1" || e2e_fail "the demo has no $1"; }

chmod -R a-w "$E2E_GAME"
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || e2e_fail "setpriv is missing (util-linux)"
    real_program="$E2E_PROGRAM"
    E2E_PROGRAM="$E2E_TMP/as-player"
    printf '#!/bin/sh\nexec setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search "%s" "$@"\n' \
        "$real_program" >"$E2E_PROGRAM"
    chmod +x "$E2E_PROGRAM"
fi
game_state() { (cd "$E2E_GAME" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+%s.%N | md5sum); }
game_before="$(game_state)"
user_slot() { ls "$E2E_TMP"/data/fabelkraft/game-*/data/Spielstände/Save"$1".ini 2>/dev/null | head -n 1; }

e2e_start_display 1366x768x24

# ---- where things are on the screen (as in items_saves.sh)
e2e_skin_metrics
scaled() { e2e_scaled "$1"; }
skin_x() { e2e_skin_x "$1"; }
skin_y() { e2e_skin_y "$1"; }
place_x() { echo $(($(skin_x "$bild_left") + $(scaled "$1"))); }
place_y() { echo $(($(skin_y "$bild_top") + $(scaled "$1"))); }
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
place_shows() { # shot place
    local share
    share="$(e2e_region_difference "$1" $(($(place_x 0) + 4)) $(($(place_y 0) + 4)) $(($(scaled 640) - 8)) \
        $(($(scaled 480) - 8)) "$(picture "data/bilder/$2.jpg")" 20)"
    [ "$share" -le 25 ] || e2e_fail "place $2 is not on screen ($share% of the place area differs) ($3)"
}
wait_for_place() { e2e_expect_screen 30 "place-$1" place_shows "$1" "$2"; }
menu_button() { # 1 Beenden, 2 Speichern, 3 Laden
    local tops=(0 434 322 378)
    e2e_click "$(skin_x $((708 + 140)))" "$(skin_y $((tops[$1] + 22)))"
}
choose_slot() { # k what: Spielstand(k) of the chooser, once it shows
    e2e_expect_screen 30 chooser e2e_chooser_shown || e2e_fail "no chooser to pick slot $(($1 + 1)) in ($2)"
    local x y
    read -r x y <<<"$(e2e_chooser_point "$1")"
    e2e_click "$x" "$y"
}
# The right end of the achievement box (the skin's Picturebox entry 170;8;achibox.jpg;300;76).
convert "$(picture data/achievements/achibox.jpg)" -crop 16x76+282+0 +repage "$E2E_TMP/achibox-end.png"
box_shows() {
    e2e_region_matches "$1" $(($(place_x 170) + $(scaled 282))) "$(place_y 8)" "$(scaled 16)" "$(scaled 76)" \
        "$E2E_TMP/achibox-end.png" 20
}
ini() { LC_ALL=C e2e_ini_get "$1" "$2" "$3" | iconv -f CP1252 -t UTF-8; }
slot_holds() { # n section key value
    local file
    file="$(user_slot "$1")"
    [ -n "$file" ] || e2e_fail "no slot $1 in the user's folder $E2E_TMP/data/fabelkraft"
    [ "$(ini "$file" "$2" "$3")" = "$4" ] || e2e_fail "slot $1 holds $3=\"$(ini "$file" "$2" "$3")\" in [$2], expected \"$4\""
}

# ---- first run: the achievement, a save, the quit question's save
e2e_start_program
e2e_wait_window "$caption" >/dev/null
e2e_expect_screen 30 start place_shows 01 "at start"
click_object 01 4                      # the way to the lake
wait_for_place 04 "on the way to the lake"
for _ in 1 2 3 4; do click_object 04 3; sleep 0.6; done # apart, no double click; the fourth: "Meisterwerfer"
e2e_expect_screen 30 achievement box_shows || e2e_fail "no achievement box after the fourth stone"

menu_button 2                          # Speichern
choose_slot 0 "saving"
saved() { slot_holds 1 AFLAG 3 1 && slot_holds 1 CFLAG 7 4 && slot_holds 1 Bild Aktuell 04; }
e2e_expect 30 saved
[ -z "$(e2e_message_boxes)" ] || e2e_fail "saving showed a message: $(e2e_message_boxes)"

menu_button 1                          # Beenden: save first? Yes, then slot 1, which asks to overwrite
box="$(e2e_wait_message_box)" || exit 1
e2e_key Return "$box"
e2e_wait_gone "$box"
choose_slot 0 "quitting"
box="$(e2e_wait_message_box)" || exit 1
e2e_key Return "$box"
e2e_wait_exit 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program did not end after the save that quitting asked for (status $E2E_STATUS)"
expected_boxes="Beenden"$'\t'"Möchtest du vorher speichern?"$'\n'"Überschreiben"$'\t'"Möchtest du diesen Spielstand wirklich überschreiben?"
[ "$(e2e_message_boxes)" = "$expected_boxes" ] || e2e_fail "unexpected message boxes: $(e2e_message_boxes)"
slot_holds 1 AFLAG 3 1
[ "$(game_state)" = "$game_before" ] || e2e_fail "the read-only game's folder changed"

# ---- second run: load slot 1 from the user's folder; the achievement is kept
e2e_start_program
e2e_wait_window "$caption" >/dev/null
e2e_expect_screen 30 restart place_shows 01 "after the restart"
menu_button 3                          # Laden
choose_slot 0 "loading"
wait_for_place 04 "after loading slot 1"
e2e_screenshot loaded >/dev/null
box_shows "$E2E_TMP/loaded.png" && e2e_fail "an achievement box shows right after loading"

# One more stone: the fish are gone, and the achievement, already earned, is not granted again. Once the
# status line has taken the click's text, the box would show with it.
before="$(e2e_screenshot before-stone)"
click_object 04 3
answered() { e2e_region_differs "$before" "$1" 0 0 "$E2E_SCREEN_W" "$E2E_SCREEN_H"; }
e2e_expect_screen 30 stone answered || e2e_fail "the stone after loading changed nothing on screen"
shot="$(e2e_screenshot after-stone)"
box_shows "$shot" && e2e_fail "the achievement was granted again after loading: it was not kept"

menu_button 2                          # Speichern into slot 2
choose_slot 1 "saving into slot 2"
saved_again() { slot_holds 2 AFLAG 3 1 && slot_holds 2 CFLAG 7 5; }
e2e_expect 30 saved_again
[ "$(game_state)" = "$game_before" ] || e2e_fail "the read-only game's folder changed"
kill "$E2E_PID" 2>/dev/null
e2e_wait_exit 30

# ---- developer mode: one message that edits cannot be stored, and why
: >"$E2E_TMP/messages.log"
e2e_start_program developer
box="$(e2e_wait_message_box)" || e2e_fail "developer mode on a read-only game said nothing"
notice="$(e2e_message_boxes)"
case "$notice" in
"Entwicklermodus"$'\t'"Änderungen im Editor lassen sich in diesem Spiel nicht speichern: "*"$E2E_TMP/data/fabelkraft/game-"*) ;;
*) e2e_fail "unexpected notice in developer mode: $notice" ;;
esac
e2e_key Return "$box"
e2e_wait_gone "$box"
e2e_expect_screen 30 developer place_shows 01 "in developer mode"
[ "$(e2e_message_boxes | wc -l)" -le 2 ] || e2e_fail "more than one notice: $(e2e_message_boxes)"
e2e_pass
