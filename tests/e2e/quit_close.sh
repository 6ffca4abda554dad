# Quitting through the window system, under a window manager, with real keys: no button holds the focus at
# start (Space and Return ask nothing); closing the window (the window manager's close, Alt+F4) asks the quit
# question of "Beenden": Cancel keeps playing; Yes and then Escape in the chooser takes the quit back, so that
# a save afterwards only saves; Yes and a slot saves and ends the program. The display going away under the
# question (the session ends) ends the program instead of leaving it waiting.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
e2e_start_display 1366x768x24
e2e_start_window_manager
caption="$(e2e_skin_caption)"
slot_file() { e2e_game_file "data/Spielstände/Save$1.ini" >/dev/null; }

e2e_start_program
wid="$(e2e_wait_window "$caption")" || exit 1
read -r area_x area_y area_w area_h <<<"$(e2e_place_area)"
place_shown() {
    e2e_region_matches "$1" $((area_x + 2)) $((area_y + 2)) $((area_w - 4)) $((area_h - 4)) \
        "$(e2e_game_file data/bilder/01.jpg)" 20
}
e2e_expect_screen 30 start place_shown || e2e_fail "place 01 did not show"

# ---- the focus at start: the first Space or Return is the player's, not a hidden button's
e2e_key space "$wid"
e2e_key Return
sleep 1
# Tab gives the first menu button ("Beenden", design 708,434, 280 by 44) the focus, and the focus shows.
read -r factor shift _ <<<"$(e2e_skin_layout)"
read -r bx by bw bh <<<"$(awk -v f="$factor" -v s="$shift" 'BEGIN { printf "%d %d %d %d", int(708 * f) + s, int(434 * f), 280 * f, 44 * f }')"
before="$(e2e_screenshot before-tab)"
e2e_key Tab
focus_shows() { e2e_region_differs "$before" "$1" "$bx" "$by" "$bw" "$bh"; }
e2e_expect_screen 20 after-tab focus_shows
tab_shown=$?
# The Tab has been handled (or its time is up), and with it the keys before it.
[ -z "$(e2e_message_boxes)" ] || e2e_fail "a key at start asked something: $(e2e_message_boxes)"
e2e_program_running || e2e_fail "a key at start ended the game"
[ "$tab_shown" = 0 ] || e2e_fail "Tab gave Beenden a focus that does not show"

# ---- the window manager's close asks; Cancel keeps playing
wmctrl -i -c "$wid"
box="$(e2e_wait_message_box)" || exit 1
[ "$(e2e_window_title "$box")" = Beenden ] || e2e_fail "closing asked \"$(e2e_window_title "$box")\", not Beenden"
e2e_key Escape "$box"
e2e_wait_gone "$box"
sleep 1
e2e_program_running || e2e_fail "Cancel in the quit question ended the game"
e2e_visible_windows | grep -qx "$wid" || e2e_fail "the window went away after Cancel"

# ---- Alt+F4 asks too; Yes, then Escape in the chooser takes the quit back
e2e_key alt+F4 "$wid"
box="$(e2e_wait_message_box)" || exit 1
e2e_key Return "$box"          # Yes, the first button
e2e_expect_screen 30 quit-chooser e2e_chooser_shown || e2e_fail "Yes in the quit question opened no chooser"
before="$(e2e_screenshot quit-chooser)"
e2e_key Escape "$wid"
chooser_closed() { e2e_region_differs "$before" "$1" "$area_x" "$area_y" "$area_w" "$area_h"; }
e2e_expect_screen 20 chooser-cancelled chooser_closed ||
    e2e_fail "Escape did not close the chooser that the quit question opened"
e2e_key F5 "$wid"
e2e_expect_screen 30 save-chooser e2e_chooser_shown || e2e_fail "F5 opened no chooser"
read -r x y <<<"$(e2e_chooser_point 0)"
e2e_click "$x" "$y"
e2e_until 30 slot_file 1 || e2e_fail "saving into slot 1 after F5 wrote no file"
chooser_gone() { ! e2e_chooser_shown "$1"; }
e2e_expect_screen 30 saved chooser_gone || e2e_fail "the chooser stayed after saving"
sleep 1
e2e_program_running || e2e_fail "the save after a cancelled quit ended the game"

# ---- closed once more: Yes and slot 2 save and end the program
wmctrl -i -c "$wid"
box="$(e2e_wait_message_box)" || exit 1
e2e_key Return "$box"
e2e_expect_screen 30 close-chooser e2e_chooser_shown || e2e_fail "Yes in the quit question opened no chooser"
read -r x y <<<"$(e2e_chooser_point 1)"
e2e_click "$x" "$y"
e2e_wait_exit 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program did not end after the save that closing asked for (status $E2E_STATUS)"
slot_file 2 || e2e_fail "closing with Yes saved nothing into slot 2"
question="Beenden"$'\t'"Möchtest du vorher speichern?"
[ "$(e2e_message_boxes)" = "$question"$'\n'"$question"$'\n'"$question" ] ||
    e2e_fail "unexpected message boxes: $(e2e_message_boxes)"

# ---- the session ends under the question: the program must not wait for an answer
e2e_start_program
wid="$(e2e_wait_window "$caption")" || exit 1
wmctrl -i -c "$wid"
e2e_wait_message_box >/dev/null || exit 1
kill "$E2E_XVFB_PID"
wait "$E2E_XVFB_PID" 2>/dev/null
E2E_XVFB_PID=""
# Ending takes a moment; a program that waited for the answer would wait for good.
e2e_wait_exit 60
[ "$E2E_STATUS" != 124 ] || e2e_fail "the program still ran 60 s after its display had gone"
e2e_pass
