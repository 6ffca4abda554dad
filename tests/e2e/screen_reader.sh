# The screen reader's view of the demo, read through AT-SPI as a screen reader reads it, with the accessibility
# bus of the test's own: the window named by the skin's caption holds the place as a group named by the
# place's name with its objects as buttons named by their names, the menu buttons, the status line and the
# hidden save chooser (a dialog); a press through an object's action does what a click does (the mushroom:
# its text on the status line, announced, and a slot that names the item); a place change announces the
# new place's name and its greeting; an achievement is an alert, and its heading and text are announced
# (accessible.py, mode "reader"). No pointer event and no key is sent.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
e2e_start_display 1366x768x24
export PULSE_SERVER="unix:$E2E_TMP/no-sound-server"
e2e_start_accessibility
e2e_start_program
caption="$(e2e_skin_caption)"
e2e_wait_window "$caption" >/dev/null
e2e_accessible reader "$caption" "$E2E_GAME" || e2e_fail "the screen reader's checks failed"
e2e_program_running || e2e_fail "the program ended during the screen reader's checks"
[ -z "$(e2e_message_boxes)" ] || e2e_fail "message boxes came up: $(e2e_message_boxes)"
e2e_pass
