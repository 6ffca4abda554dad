#!/usr/bin/env bash
# "ende" while a place change fades its music: the signpost of place 01 starts an interval whose first step
# ends the game, and loads the cave, whose music differs, so the end falls into the fade. Once the end is
# asked for, the real window delivers no more fade ticks; the program must still end at once rather than
# wait on the fade for good. No message box comes up.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

script="$(e2e_game_file data/skript.txt)"
music01="$(e2e_ini_get "$script" 01 Hintergrundmusik)"
music03="$(e2e_ini_get "$script" 03 Hintergrundmusik)"
[ -n "$music01" ] && [ -n "$music03" ] && [ "${music01,,}" != "${music03,,}" ] ||
    e2e_fail "places 01 and 03 of the demo do not name different music ($music01, $music03)"
e2e_ini_set "$(e2e_game_file config.ini)" Optionen MusicFade True
# A fade takes at least 2 x 100 steps of 5 ms; the end comes 0.3 s into it. The cave's own Onload would
# start an interval of its own in place of this one.
e2e_ini_set "$script" 01 Aktion1 "Mult2;intr%0.3%ende;lade03"
e2e_ini_set "$script" 03 Onload "mesgDie Höhle."

e2e_start_display 1366x768x24
read -r sign_x sign_y <<<"$(e2e_object_point 01 1 40 20)"

# No sound server answers: the players must live without any audio device.
export PULSE_SERVER="unix:$E2E_TMP/no-sound-server"
export LC_ALL=C.UTF-8 # the interval's time is written with a decimal point
e2e_start_program
e2e_wait_window "$(e2e_skin_caption)" >/dev/null
sleep 2 # the first place's own fade is over
e2e_program_running || e2e_fail "the program ended before the click"

e2e_click "$sign_x" "$sign_y"
e2e_wait_exit 60
[ "$E2E_STATUS" = 124 ] && e2e_fail "the program still runs 60 s after ende came during the music fade"
[ "$E2E_STATUS" = 0 ] || e2e_fail "the program ended with status $E2E_STATUS"
[ -z "$(e2e_message_boxes)" ] || e2e_fail "message boxes came up: $(e2e_message_boxes)"
e2e_pass
