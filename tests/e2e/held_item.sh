#!/usr/bin/env bash
# The held item over the inventory slots, with real pointer moves: the map, picked up from slot 1, follows the
# pointer over the other slots 10 pixels right of and below it, pixel by pixel, without snapping to a slot's
# corner; over a menu button likewise. (Reached from below or the right, the pointer would be over the held
# map itself, which then moves away from under it by a rule of its own; the moves here come from up and left.)
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

script="$(e2e_game_file data/skript.txt)"
e2e_ini_set "$script" Start Start "Mult4;cflg%1%0;cflg%2%0;cflg%7%0;inv+Karte"
karte="$(e2e_game_file data/objekte/Karte.jpg)" || e2e_fail "the demo has no map picture"

e2e_start_display 1366x768x24
read -r factor shift _ <<<"$(e2e_skin_layout)"
scaled() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d", v * f }'; }
skin_x() { echo $(($(scaled "$1") + shift)); }
# Slot i (1 to 12) of the wald skin: four in a row, 64 pixels with 8 between, from design 708, 84.
slot_left() { skin_x $((708 + ($1 - 1) % 4 * 72)); }
slot_top() { scaled $((84 + ($1 - 1) / 4 * 72)); }
size="$(scaled 64)"

e2e_start_program
e2e_wait_window "$(e2e_skin_caption)" >/dev/null
sleep 1
xdotool mousemove --sync $(($(slot_left 1) + size / 2)) $(($(slot_top 1) + size / 2))
xdotool click --repeat 2 --delay 100 1
sleep 0.5

# Where the held map shows: its inner area (the slot's picture without the border) beside the pointer.
held_at() { # shot x y: the held picture's corner lies at x, y
    e2e_region_matches "$1" $(($2 + 3)) $(($3 + 3)) $((size - 6)) $((size - 6)) "$karte" 25
}
n=0
for at in "6 2 5" "6 3 5" "6 40 33" "2 10 50" "11 20 20"; do
    read -r slot dx dy <<<"$at"
    x=$(($(slot_left "$slot") + dx))
    y=$(($(slot_top "$slot") + dy))
    # From up and left of the point: coming from below or the right, the pointer would land on the held map,
    # which then moves away from under it by its own rule.
    xdotool mousemove --sync $((x - 80)) $((y - 80))
    xdotool mousemove --sync "$x" "$y"
    n=$((n + 1))
    shot="$(e2e_screenshot "over-slot-$n")"
    held_at "$shot" $((x + 10)) $((y + 10)) ||
        e2e_fail "over slot $slot at $dx,$dy the held map is not 10 pixels right of and below the pointer"
done
# The last two points lie in different slots: the map went with the pointer, nothing stayed behind.
held_at "$shot" $(($(slot_left 2) + 20)) $(($(slot_top 2) + 60)) && e2e_fail "the held map stayed over slot 2"

# Over the "Speichern" button (design 708, 322, 280 wide).
x=$(($(skin_x 708) + 150))
y=$(($(scaled 322) + 12))
xdotool mousemove --sync $((x - 80)) $((y - 80))
xdotool mousemove --sync "$x" "$y"
shot="$(e2e_screenshot over-button)"
held_at "$shot" $((x + 10)) $((y + 10)) || e2e_fail "over a button the held map is not beside the pointer"
[ -z "$(e2e_message_boxes)" ] || e2e_fail "message boxes came up: $(e2e_message_boxes)"
e2e_pass
