# The player's keys in the real window, pressed as real key events: F5 opens the save chooser and F7 under it
# changes nothing (the chooser is modal), Escape closes it; F7 opens the load chooser; Escape skips a running
# video (its after-video script runs at once); Escape and Ctrl+Q ask the quit question, and no key acts while
# that question is up; F12 writes a PNG of the window into the pictures folder and says so on the status
# line; Alt+Enter makes the game a movable window of about two thirds of the screen with the skin's caption
# as its title, F11 makes it cover the screen again.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
script="$(e2e_game_file data/skript.txt)"
# The signpost (Image1 of place 01) plays the 4 s video; its end or its skip loads the hut.
e2e_ini_set "$script" 01 Aktion1 "plvi#kristall#False#lade02"
e2e_start_display 1366x768x24
export PULSE_SERVER="unix:$E2E_TMP/no-sound-server"
e2e_start_program
caption="$(e2e_skin_caption)"
wid="$(e2e_wait_window "$caption")"
read -r area_x area_y area_w area_h <<<"$(e2e_place_area)"
inner="$((area_x + 2)) $((area_y + 2)) $((area_w - 4)) $((area_h - 4))"
place_shows() { e2e_region_matches "$1" $inner "$(e2e_game_file "data/bilder/$2.jpg")" 20; }
for _ in $(seq 30); do
    plain="$(e2e_screenshot start)"
    place_shows "$plain" 01 && break
done
place_shows "$plain" 01 || e2e_fail "place 01 did not show"
sleep 3 # the greeting leaves the status line
plain="$(e2e_screenshot plain)"
chooser_shown() { e2e_region_differs "$plain" "$1" $inner; }

# ---- F5, F7 under it, Escape, F7
e2e_key F5 "$wid"
saving="$(e2e_screenshot save-chooser)"
chooser_shown "$saving" || e2e_fail "F5 showed no chooser"
e2e_key F7
still="$(e2e_screenshot still-saving)"
e2e_region_differs "$saving" "$still" $inner && e2e_fail "F7 under the open save chooser changed it"
e2e_key Escape
closed="$(e2e_screenshot closed)"
chooser_shown "$closed" && e2e_fail "Escape did not close the chooser"
e2e_key F7
loading="$(e2e_screenshot load-chooser)"
chooser_shown "$loading" || e2e_fail "F7 showed no chooser"
e2e_region_differs "$saving" "$loading" $inner || e2e_fail "the load chooser looks like the save chooser"
e2e_key Escape
sleep 0.5

# ---- Escape skips a running video
read -r sign_x sign_y <<<"$(e2e_object_point 01 1 40 20)"
e2e_click "$sign_x" "$sign_y"
covered=""
for _ in $(seq 60); do
    import -display "$DISPLAY" -window root "$E2E_TMP/video.png" 2>/dev/null
    place_shows "$E2E_TMP/video.png" 01 || { covered=yes; break; }
    sleep 0.1
done
[ -n "$covered" ] || e2e_fail "the video did not cover the place"
started=$(date +%s%N)
e2e_key Escape
skipped=""
for _ in $(seq 40); do
    import -display "$DISPLAY" -window root "$E2E_TMP/skipped.png" 2>/dev/null
    place_shows "$E2E_TMP/skipped.png" 02 && { skipped=yes; break; }
    sleep 0.1
done
[ -n "$skipped" ] || e2e_fail "after Escape the hut did not show"
took=$((($(date +%s%N) - started) / 1000000))
[ "$took" -lt 3000 ] || e2e_fail "the hut showed $took ms after Escape: the video ran to its end, it was not skipped"

# ---- Escape and Ctrl+Q ask the quit question; no key acts while it is up
pictures() { find "$E2E_TMP/pictures" -name '*.png' | wc -l; }
for key in Escape ctrl+q; do
    e2e_key "$key" "$wid"
    box="$(e2e_wait_message_box 10)"
    [ "$(e2e_window_title "$box")" = Beenden ] || e2e_fail "$key asked \"$(e2e_window_title "$box")\""
    e2e_key F12 "$box"
    e2e_key F5 "$box"
    sleep 0.5
    e2e_key Escape "$box"  # Cancel
    sleep 0.5
    e2e_program_running || e2e_fail "Cancel after $key ended the game"
done
[ "$(pictures)" = 0 ] || e2e_fail "F12 under the quit question wrote a screenshot"
now="$(e2e_screenshot after-question)"
place_shows "$now" 02 || e2e_fail "F5 under the quit question opened the chooser"

# ---- F12 writes the window into the pictures folder and says so
before="$(e2e_screenshot before-f12)"
e2e_key F12 "$wid"
for _ in $(seq 30); do [ "$(pictures)" = 1 ] && break; sleep 0.1; done
[ "$(pictures)" = 1 ] || e2e_fail "F12 wrote no screenshot into $E2E_TMP/pictures"
png="$(find "$E2E_TMP/pictures" -name '*.png')"
case "$(basename "$png")" in "Fabelkraft "*.png) ;; *) e2e_fail "the screenshot is called $(basename "$png")" ;; esac
[ "$(identify -format '%m %w %h' "$png")" = "PNG 1366 768" ] || e2e_fail "the screenshot is $(identify -format '%m %w %h' "$png")"
e2e_region_matches "$png" $inner "$(e2e_game_file data/bilder/02.jpg)" 20 || e2e_fail "the screenshot does not show the hut"
after="$(e2e_screenshot after-f12)"
read -r sx sy sw sh <<<"$(awk 'BEGIN { printf "%d %d %d %d", 171 + 32, 536, 640, 40 }')"
e2e_region_differs "$before" "$after" "$sx" "$sy" "$sw" "$sh" || e2e_fail "the status line did not tell of the screenshot"

# ---- Alt+Enter: a window of two thirds of the screen; F11: the whole screen again
e2e_key alt+Return "$wid"
sleep 1
wid="$(e2e_wait_window "$caption")"
read -r x y w h <<<"$(e2e_geometry "$wid")"
[ "$w $h" = "683 512" ] || e2e_fail "the window is ${w}x$h, not 683x512 (the design in two thirds of the screen)"
e2e_is_borderless "$wid" && e2e_fail "the window has no border to move it by"
[ "$(e2e_window_title "$wid")" = "$caption" ] || e2e_fail "the window's title is \"$(e2e_window_title "$wid")\""
window_shot="$(e2e_screenshot windowed)"
e2e_region_matches "$window_shot" $((x + (32 * 2 + 1) / 3 + 3)) $((y + 80 / 3 + 3)) $((640 * 2 / 3 - 6)) $((480 * 2 / 3 - 6)) \
    "$(e2e_game_file data/bilder/02.jpg)" 20 || e2e_fail "the window does not show the hut in its place area"
e2e_key F11 "$wid"
sleep 1
wid="$(e2e_wait_window "$caption")"
[ "$(e2e_geometry "$wid")" = "0 0 1366 768" ] || e2e_fail "after F11 the window lies at $(e2e_geometry "$wid")"
e2e_is_borderless "$wid" || e2e_fail "after F11 the window has a border"
back="$(e2e_screenshot full-again)"
place_shows "$back" 02 || e2e_fail "after F11 the place area is not where it was"
e2e_region_differs "$after" "$back" 0 0 1366 530 && e2e_fail "after F11 the screen differs from before Alt+Enter"
[ -z "$(grep -v '^Beenden' "$E2E_TMP/messages.log")" ] || e2e_fail "unexpected message boxes: $(e2e_message_boxes)"
e2e_pass
