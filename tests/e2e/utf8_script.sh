# A script file saved by a Linux editor, in UTF-8 without a byte order mark: the signpost's text names the
# "Hütte" on the status line exactly as the same text from the Windows-1252 file does (the same pixels), and
# not as the bytes read one by one ("HÃ¼tte") would show; the key found at the lake, "Schlüssel", goes into
# the bag with its picture. No message box comes up on the way.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

script="$(e2e_game_file data/skript.txt)" || e2e_fail "the demo has no script file"
cp "$script" "$E2E_TMP/skript-1252.txt"
iconv -f CP1252 -t UTF-8 "$E2E_TMP/skript-1252.txt" >"$E2E_TMP/skript-utf8.txt"
iconv -f CP1252 -t UTF-8 "$E2E_TMP/skript-utf8.txt" >"$E2E_TMP/skript-twice.txt" # "HÃ¼tte", in UTF-8
grep -q 'zur Hütte' "$E2E_TMP/skript-utf8.txt" || e2e_fail "the signpost no longer names the Hütte"
cp "$E2E_TMP/skript-utf8.txt" "$script"

skin_file="$(e2e_game_file skins/wald.fim)" || e2e_fail "the demo has no wald skin"
form="$(LC_ALL=C e2e_ini_get "$skin_file" Form Form | iconv -f CP1252 -t UTF-8)"
caption="$(e2e_field "$form" 1)"
IFS=';' read -r bild_top bild_left _ <<<"$(LC_ALL=C e2e_ini_get "$skin_file" Form Bild)"
IFS=';' read -r _ status_top status_left status_h status_w _ <<<"$(LC_ALL=C e2e_ini_get "$skin_file" Objekte Label1)"
schluessel="$(e2e_game_file data/objekte/Schlüssel.jpg)" || e2e_fail "the demo has no key picture"

e2e_start_display 1366x768x24
e2e_skin_metrics
scaled() { e2e_scaled "$1"; }
skin_x() { e2e_skin_x "$1"; }
skin_y() { e2e_skin_y "$1"; }
STATUS_X="$(skin_x "$status_left")" STATUS_Y="$(skin_y "$status_top")"
STATUS_W="$(scaled "$status_w")" STATUS_H="$(scaled "$status_h")"

# The middle of object n of a place: its left and top from the script file, its size from its picture.
click_object() {
    local place="$1" n="$2" entry file w h
    entry="$(e2e_ini_get "$E2E_TMP/skript-utf8.txt" "$place" "Image$n")"
    file="$(e2e_game_file "data/$(e2e_field "$entry" 9 | tr '\\' '/')")" || e2e_fail "no picture for $place Image$n"
    read -r w h < <(identify -format '%w %h' "$file")
    e2e_click $(($(skin_x "$bild_left") + $(scaled $(($(e2e_field "$entry" 5) + w / 2))))) \
        $(($(skin_y "$bild_top") + $(scaled $(($(e2e_field "$entry" 4) + h / 2)))))
}

# The status line of a shot, cut out; and waiting until it shows nothing but its ground.
status_of() {
    convert "$1" -crop "${STATUS_W}x${STATUS_H}+${STATUS_X}+${STATUS_Y}" +repage "$E2E_TMP/$2.png"
    echo "$E2E_TMP/$2.png"
}
status_blank() { [ "$(convert "$(status_of "$1" blank-check)" -format '%[fx:standard_deviation]' info:)" = "0" ]; }
wait_status_blank() { e2e_expect_screen 60 waiting status_blank || e2e_fail "the status line did not clear"; }
# Clicks the signpost and prints the status line it shows, once the screen settled with it.
signpost_says() {
    local shot
    wait_status_blank
    click_object 01 1
    says_something() { shot="$(e2e_screenshot "$1-shot")" && ! status_blank "$shot"; }
    e2e_until 30 says_something "$1" || e2e_fail "the signpost said nothing ($1)"
    status_of "$shot" "$1"
}
same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" = "0" ]; }

e2e_start_program
e2e_wait_window "$caption" >/dev/null
# The window shows before its first place is built: the greeting of place 01 comes first, so that the
# status line the signpost is clicked on has been cleared of it, not blank because nothing showed yet.
read -r area_x area_y area_w area_h <<<"$(e2e_place_area)"
place_shows() { e2e_region_matches "$1" $((area_x + 2)) $((area_y + 2)) $((area_w - 4)) $((area_h - 4)) "$(e2e_game_file "data/bilder/$2.jpg")" 20; }
greeted() { place_shows "$1" 01 && ! status_blank "$1"; }
e2e_expect_screen 30 start greeted || e2e_fail "place 01 and its greeting did not show"

utf8="$(signpost_says utf8)"
cp "$E2E_TMP/skript-1252.txt" "$script"   # the running game reads the file it finds at each click
windows="$(signpost_says windows-1252)"
same_pixels "$utf8" "$windows" || e2e_fail "the UTF-8 file's text looks other than the Windows-1252 file's"
cp "$E2E_TMP/skript-twice.txt" "$script"
twice="$(signpost_says twice)"
same_pixels "$utf8" "$twice" && e2e_fail "the status line cannot tell Hütte from HÃ¼tte"
cp "$E2E_TMP/skript-utf8.txt" "$script"

click_object 01 4   # the way to the lake
e2e_expect_screen 30 lake place_shows 04 || e2e_fail "the way to the lake did not lead there"
click_object 04 4   # the key in the grass
slot_size="$(scaled 64)"
key_in_slot() {
    e2e_region_matches "$1" $(($(skin_x 708) + 1)) $(($(skin_y 84) + 1)) $((slot_size - 2)) $((slot_size - 2)) "$schluessel" 20
}
e2e_expect_screen 30 key key_in_slot || e2e_fail "slot 1 does not show the key's picture (shot $E2E_SHOT)"
[ -z "$(e2e_message_boxes)" ] || e2e_fail "message boxes came up: $(e2e_message_boxes)"
e2e_pass
