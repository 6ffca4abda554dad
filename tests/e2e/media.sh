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

place_shows() { e2e_region_matches "$1" "$inner_x" "$inner_y" "$inner_w" "$inner_h" "$(e2e_game_file "data/bilder/$2.jpg")"; }
# The window shows before its first place is built.
e2e_expect_screen 30 start place_shows 01 || e2e_fail "the first place is not shown"
sleep 2
e2e_program_running || e2e_fail "the program ended while the music of the first place played"

e2e_click "$sign_x" "$sign_y"
# The video area covers the place: with the video's picture (its plain violet corner) or, on a loaded machine
# before the first picture arrives, with the player's black.
# The shot that showed it is $E2E_TMP/video.png.
covered=""
video_shows() {
    local shot
    shot="$(e2e_snap video-now)"
    corner="$(e2e_pixel "$shot" "$corner_x" "$corner_y")"
    if [ -n "$corner" ] && e2e_colour_near "$corner" 3C1E78 30; then
        cp "$shot" "$E2E_TMP/video.png"
        covered=picture
        return 0
    fi
    if [ -n "$corner" ] && e2e_colour_near "$corner" 000000 8; then
        cp "$shot" "$E2E_TMP/video.png"
        covered=black
    elif [ -n "$covered" ]; then
        return 0 # the video area went away again: its black was all that showed of it
    fi
    return 1
}
e2e_until 30 video_shows
[ -n "$covered" ] || e2e_fail "the video did not show over the place (corner is $corner)"
corner="$(e2e_pixel "$E2E_TMP/video.png" "$corner_x" "$corner_y")"
[ "$covered" = picture ] || e2e_log "only the player's black was seen, no picture of the video"
far="$(e2e_pixel "$E2E_TMP/video.png" $((area_x + area_w - 6)) $((area_y + area_h - 6)))"
e2e_colour_near "$far" "$corner" 30 || e2e_fail "the video does not reach the far corner of the place area ($far)"
e2e_colour_near "$(e2e_pixel "$E2E_TMP/video.png" $((area_x - 12)) $((area_y + 20)))" "$corner" 30 &&
    e2e_fail "the video reaches past the place area"

# The video lasts 4 s; its end hides it and the after-video script loads the hut. A player that stalls
# counts as ended after 10 s without progress.
e2e_expect_screen 60 after place_shows 02 || {
    e2e_program_running || e2e_fail "the program ended during the video"
    e2e_fail "after the video the hut did not show (the video did not end or its script did not run)"
}

[ -z "$(e2e_message_boxes)" ] || e2e_fail "message boxes came up: $(e2e_message_boxes)"
e2e_program_running || e2e_fail "the program ended"
e2e_pass
