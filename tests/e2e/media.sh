#!/usr/bin/env bash
# Media with the real backend on a machine without sound device: the first place, which has background music,
# loads and the game stays alive; the object's video plays over the place area; when it ends, the area is
# hidden again and the after-video script runs (it loads the hut, which the screen then shows). No message
# box comes up on the way.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

script="$(e2e_game_file data/skript.txt)"
music="$(e2e_ini_get "$script" 01 Hintergrundmusik)"
[ -n "$music" ] || e2e_fail "place 01 of the demo names no background music"
[ -f "$(e2e_game_file "data/Hintergrundmusik/$music")" ] || e2e_fail "the music $music of place 01 is missing"
video="$(e2e_game_file data/video/kristall.avi)" || e2e_fail "the demo video kristall.avi is missing"

# The signpost (Image1 of place 01) plays the video; afterwards the hut (place 02) shows.
e2e_ini_set "$script" 01 Aktion1 "plvi#kristall#True#lade02"

# Where the place area and the signpost lie on the screen.
e2e_start_display 1366x768x24
read -r area_x area_y area_w area_h <<<"$(e2e_place_area)"
read -r sign_x sign_y <<<"$(e2e_object_point 01 1 40 20)"
e2e_log "place area ${area_w}x${area_h} at $area_x,$area_y; signpost at $sign_x,$sign_y"

# No sound server answers: the players must live without any audio device.
export PULSE_SERVER="unix:$E2E_TMP/no-sound-server"
e2e_start_program
e2e_wait_window "$(e2e_skin_caption)" >/dev/null

# Inside the place area, away from the objects: a corner, which the video shows in its plain violet.
corner_x=$((area_x + 6))
corner_y=$((area_y + 6))
inner_x=$((area_x + 2))
inner_y=$((area_y + 2))
inner_w=$((area_w - 4))
inner_h=$((area_h - 4))

shot="$(e2e_screenshot start)"
e2e_region_matches "$shot" "$inner_x" "$inner_y" "$inner_w" "$inner_h" "$(e2e_game_file data/bilder/01.jpg)" ||
    e2e_fail "the first place is not shown"
sleep 2
e2e_program_running || e2e_fail "the program ended while the music of the first place played"

e2e_click "$sign_x" "$sign_y"
# The video area covers the place: with the video's picture (its plain violet corner) or, on a loaded machine
# before the first picture arrives, with the player's black.
covered=""
for i in $(seq 1 60); do
    import -display "$DISPLAY" -window root "$E2E_TMP/video.png" 2>/dev/null
    corner="$(e2e_pixel "$E2E_TMP/video.png" "$corner_x" "$corner_y")"
    if [ -n "$corner" ] && e2e_colour_near "$corner" 3C1E78 30; then
        covered=picture
        break
    fi
    [ -n "$corner" ] && e2e_colour_near "$corner" 000000 8 && covered=black
    sleep 0.15
done
[ -n "$covered" ] || e2e_fail "the video did not show over the place (corner is $corner)"
[ "$covered" = picture ] || e2e_log "only the player's black was seen, no picture of the video"
far="$(e2e_pixel "$E2E_TMP/video.png" $((area_x + area_w - 6)) $((area_y + area_h - 6)))"
e2e_colour_near "$far" "$corner" 30 || e2e_fail "the video does not reach the far corner of the place area ($far)"
e2e_colour_near "$(e2e_pixel "$E2E_TMP/video.png" $((area_x - 12)) $((area_y + 20)))" "$corner" 30 &&
    e2e_fail "the video reaches past the place area"

# The video lasts 4 s; its end hides it and the after-video script loads the hut. A player that stalls
# counts as ended after 10 s without progress.
hut="$(e2e_game_file data/bilder/02.jpg)"
ended=""
for i in $(seq 1 100); do
    import -display "$DISPLAY" -window root "$E2E_TMP/after.png" 2>/dev/null
    if e2e_region_matches "$E2E_TMP/after.png" "$inner_x" "$inner_y" "$inner_w" "$inner_h" "$hut"; then
        ended=yes
        break
    fi
    e2e_program_running || e2e_fail "the program ended during the video"
    sleep 0.25
done
[ -n "$ended" ] || e2e_fail "after the video the hut did not show (the video did not end or its script did not run)"

[ -z "$(e2e_message_boxes)" ] || e2e_fail "message boxes came up: $(e2e_message_boxes)"
e2e_program_running || e2e_fail "the program ended"
e2e_pass
