# The demo finished with the keyboard alone, Tab and Enter, without a single pointer event: from the
# clearing to the lake for the key, to the hut, the key picked up from its slot and used on the chest, the
# map to the cave, the crystal (its video runs to its end), the inscription, the stone gate, and the signpost
# home ends the game with status 0. The test sends the keys as real key events (xdotool) and follows the
# highlight through the focus it gives, as a screen reader hears it (accessible.py, mode "walkthrough").
# The hotspots show while H is held, and L lists what the game said on the way.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
e2e_start_display 1366x768x24
export PULSE_SERVER="unix:$E2E_TMP/no-sound-server"
e2e_start_accessibility
e2e_start_program
caption="$(e2e_skin_caption)"
wid="$(e2e_wait_window "$caption")" || exit 1
pointer() { xdotool getmouselocation --shell | grep -E '^[XY]='; }
pointer_before="$(pointer)"
timeout 20 xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"

# ---- H held frames the clearing's objects, which the highlight does not touch before a Tab: the frame of
# the signpost (object 1) lies in the 5 pixels around its picture's corner
read -r area_x area_y area_w area_h <<<"$(e2e_place_area)"
place_shows() { e2e_region_matches "$1" $((area_x + 2)) $((area_y + 2)) $((area_w - 4)) $((area_h - 4)) \
    "$(e2e_game_file data/bilder/01.jpg)" 20; }
e2e_expect_screen 30 start place_shows || e2e_fail "place 01 did not show"
sleep 1
plain="$(e2e_screenshot plain)"
read -r sign_x sign_y <<<"$(e2e_object_point 01 1 0 0)"
framed() { e2e_region_differs "$plain" "$1" $((sign_x - 5)) $((sign_y - 5)) 60 4; }
xdotool keydown h
e2e_expect_screen 20 hotspots framed || e2e_fail "H held framed no hotspot around the signpost"
xdotool keyup h
unframed() { ! framed "$1"; }
e2e_expect_screen 20 no-hotspots unframed || e2e_fail "the hotspots stayed after H was let go"

e2e_accessible walkthrough "$caption" || e2e_fail "the walkthrough by keyboard failed"
e2e_wait_exit 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "the signpost home did not end the game (status $E2E_STATUS)"
[ "$(pointer)" = "$pointer_before" ] || e2e_fail "the pointer moved"
# The list of messages is the one window besides the game's (the program logs it as it logs its boxes).
others="$(e2e_message_boxes | grep -v '^Die letzten Meldungen'$'\t')"
[ -z "$others" ] || e2e_fail "message boxes came up: $others"
e2e_pass
