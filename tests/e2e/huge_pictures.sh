#!/usr/bin/env bash
# A place whose objects show 36 distinct PNGs of 5000 x 5000 pixels (a few kilobytes each on disk, 100 MB
# each decoded) does not take the machine's memory: the game starts, says in one box which pictures it
# left out and why (file and size), plays on (the way to the hut leads there), and its resident memory stays
# under what the same game takes with small pictures in their place plus what a place may hold on this
# screen (twelve screens of 1366 x 768 pixels at four bytes: 50.4 MB).
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

script="$(e2e_game_file data/skript.txt)" || e2e_fail "the demo has no script file"
first=$(($(awk '/^\[01\]/ { f = 1; next } /^\[/ { f = 0 } f && /^Image[0-9]+=/' "$script" | wc -l) + 1))
mkdir -p "$E2E_GAME/data/riesen" "$E2E_TMP/small"
convert -size 5000x5000 xc:'#E0C040' -type bilevel "png:$E2E_TMP/riese.png" || e2e_fail "cannot make the picture"
convert -size 8x8 xc:'#E0C040' "png:$E2E_TMP/klein.png"
for k in $(seq 36); do
    cp "$E2E_TMP/riese.png" "$E2E_GAME/data/riesen/riese$k.png"
    cp "$E2E_TMP/klein.png" "$E2E_TMP/small/riese$k.png"
done
# The new entries right after the place's header: the order of a section's keys does not count.
awk -v first="$first" '
    { print }
    /^\[01\]/ { for (k = 1; k <= 36; k++) printf "Image%d=0;0;True;%d;%d;1;1;False;riesen\\riese%d.png;True;0\r\n", first + k - 1, 10 + k, 10 + k, k }
' "$script" >"$script.new" && mv "$script.new" "$script"
[ "$(e2e_ini_get "$script" 01 "Image$((first + 35))")" = "0;0;True;46;46;1;1;False;riesen\\riese36.png;True;0" ] ||
    e2e_fail "the entries are not in the script file: $(e2e_ini_get "$script" 01 "Image$((first + 35))")"
[ "$(stat -c %s "$E2E_GAME/data/riesen/riese1.png")" -lt 65536 ] || e2e_fail "the picture is not small on disk"

e2e_start_display 1366x768x24
read -r hut_x hut_y <<<"$(e2e_object_point 01 2 32 24)"
peak_kb() { awk '$1 == "VmHWM:" { print $2 }' "/proc/$E2E_PID/status"; }
stop_program() { kill "$E2E_PID" 2>/dev/null; wait "$E2E_PID" 2>/dev/null; E2E_PID=""; }
place_shows() { e2e_region_matches "$1" "$area_x" "$area_y" "$area_w" "$area_h" "$E2E_GAME/data/bilder/$2.jpg" "$3"; }
read -r area_x area_y area_w area_h <<<"$(e2e_place_area)"

# The program's own: the same game with pictures of 8 x 8 pixels.
mv "$E2E_GAME/data/riesen" "$E2E_TMP/huge" && mv "$E2E_TMP/small" "$E2E_GAME/data/riesen"
e2e_start_program
e2e_wait_window "$(e2e_skin_caption)" >/dev/null
e2e_expect_screen 30 small place_shows 01 25
sleep 2
own_kb="$(peak_kb)"
[ -z "$(e2e_message_boxes)" ] || e2e_fail "a box with small pictures: $(e2e_message_boxes)"
stop_program
mv "$E2E_GAME/data/riesen" "$E2E_TMP/small" && mv "$E2E_TMP/huge" "$E2E_GAME/data/riesen"

e2e_start_program
e2e_wait_window "$(e2e_skin_caption)" >/dev/null
box="$(e2e_wait_message_box)" || exit 1
boxes="$(e2e_message_boxes)"
[ "$(printf '%s\n' "$boxes" | wc -l)" = 1 ] || e2e_fail "more than one box: $boxes"
for part in "Bild 01" "36 Objekte wurden weggelassen" "Image$first, Feld 9: Das Bild \\data\\riesen\\riese1.png ist mit 5000 × 5000 Pixeln zu groß" \
    "(1366 × 768)" "Es wird weggelassen." "Image$((first + 35))."; do
    case "$boxes" in *"$part"*) ;; *) e2e_fail "the box does not say $part: $boxes" ;; esac
done
e2e_key Return "$box"
e2e_expect_screen 30 clearing place_shows 01 25 || e2e_fail "the place is not shown"
e2e_click "$hut_x" "$hut_y"
e2e_expect_screen 30 hut place_shows 02 20 || e2e_fail "the way to the hut did not lead there"
huge_kb="$(peak_kb)"
budget_kb=$((1366 * 768 * 12 * 4 / 1024))
e2e_log "peak resident memory: $huge_kb kB with the huge pictures, $own_kb kB with small ones; budget $budget_kb kB"
[ "$huge_kb" -le $((own_kb + budget_kb)) ] || e2e_fail "peak $huge_kb kB is over $own_kb kB + $budget_kb kB"
e2e_pass
