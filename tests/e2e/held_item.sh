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
e2e_skin_metrics
scaled() { e2e_scaled "$1"; }
skin_x() { e2e_skin_x "$1"; }
# Slot i (1 to 12) of the wald skin: four in a row, 64 pixels with 8 between, from design 708, 84.
slot_left() { skin_x $((708 + ($1 - 1) % 4 * 72)); }
slot_top() { e2e_skin_y $((84 + ($1 - 1) / 4 * 72)); }
size="$(scaled 64)"

# Where the held map shows: its inner area (the slot's picture without the border) beside the pointer.
held_at() { # shot x y: the held picture's corner lies at x, y
    e2e_region_matches "$1" $(($2 + 3)) $(($3 + 3)) $((size - 6)) $((size - 6)) "$karte" 25
}
slot_shows_map() { held_at "$1" "$(slot_left 1)" "$(slot_top 1)"; }
# The map 10 pixels right of and below the pointer at x, y, in a new picture: where the map shows differs
# from the previous point's shot, so that a shot from before the program took the pointer's move cannot pass
# for it when the points lie a pixel apart.
previous=""
map_moved_to() { # shot x y
    held_at "$1" $(($2 + 10)) $(($3 + 10)) || return 1
    [ -z "$previous" ] || e2e_region_differs "$previous" "$1" $(($2 + 8)) $(($3 + 8)) $((size + 4)) $((size + 4))
}
# The pointer to x, y from up and left of it: coming from below or the right, the pointer would land on the
# held map, which then moves away from under it by its own rule.
move_from_up_left() {
    xdotool mousemove --sync $(($1 - 80)) $(($2 - 80))
    xdotool mousemove --sync "$1" "$2"
}
# The shot that showed the map over the last point, kept to tell the next one from.
keep_shot() { cp "$E2E_SHOT" "$E2E_TMP/previous.png"; previous="$E2E_TMP/previous.png"; }

e2e_start_program
e2e_wait_window "$(e2e_skin_caption)" >/dev/null
# The start script puts the map into slot 1; it is picked up once it shows there.
e2e_expect_screen 30 start slot_shows_map || e2e_fail "slot 1 does not show the map at the start"
e2e_double_click $(($(slot_left 1) + size / 2)) $(($(slot_top 1) + size / 2))

n=0
for at in "6 2 5" "6 3 5" "6 40 33" "2 10 50" "11 20 20"; do
    read -r slot dx dy <<<"$at"
    x=$(($(slot_left "$slot") + dx))
    y=$(($(slot_top "$slot") + dy))
    move_from_up_left "$x" "$y"
    n=$((n + 1))
    e2e_expect_screen 20 "over-slot-$n" map_moved_to "$x" "$y" ||
        e2e_fail "over slot $slot at $dx,$dy the held map is not 10 pixels right of and below the pointer"
    keep_shot
done
# The last two points lie in different slots: the map went with the pointer, nothing stayed behind.
left_slot_2() { held_at "$1" $((x + 10)) $((y + 10)) && ! held_at "$1" $(($(slot_left 2) + 20)) $(($(slot_top 2) + 60)); }
e2e_expect_screen 20 left-slot-2 left_slot_2 || e2e_fail "the held map stayed over slot 2"

# Over the "Speichern" button (design 708, 322, 280 wide).
x=$(($(skin_x 708) + 150))
y=$(($(scaled 322) + 12))
move_from_up_left "$x" "$y"
e2e_expect_screen 20 over-button map_moved_to "$x" "$y" || e2e_fail "over a button the held map is not beside the pointer"
[ -z "$(e2e_message_boxes)" ] || e2e_fail "message boxes came up: $(e2e_message_boxes)"
e2e_pass
