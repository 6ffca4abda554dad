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
# The signpost (Image1 of place 01) plays the video; its end or its skip loads the hut. The video is made
# ten times slower (1.2 instead of 12 pictures a second, 41 s instead of 4): the hut showing well before
# then proves the skip however slowly a busy machine answers the key.
e2e_ini_set "$script" 01 Aktion1 "plvi#kristall#False#lade02"
video="$(e2e_game_file data/video/kristall.avi)" || e2e_fail "the demo video kristall.avi is missing"
le32() { printf "\\$(printf '%03o' $(($1 & 255)))\\$(printf '%03o' $(($1 >> 8 & 255)))\\$(printf '%03o' $(($1 >> 16 & 255)))\\$(printf '%03o' $(($1 >> 24 & 255)))"; }
[ "$(od -An -tu4 -j $((0x80)) -N 8 "$video" | tr -s ' ')" = " 1 12" ] ||
    e2e_fail "the demo video's stream header is not the expected 12 pictures a second"
le32 833333 | dd of="$video" bs=1 seek=$((0x20)) conv=notrunc status=none # microseconds a picture
le32 10 | dd of="$video" bs=1 seek=$((0x80)) conv=notrunc status=none     # the stream's rate: 12 / 10
video_seconds=40
e2e_start_display 1366x768x24
export PULSE_SERVER="unix:$E2E_TMP/no-sound-server"
e2e_start_program
caption="$(e2e_skin_caption)"
wid="$(e2e_wait_window "$caption")" || exit 1
read -r area_x area_y area_w area_h <<<"$(e2e_place_area)"
inner="$((area_x + 2)) $((area_y + 2)) $((area_w - 4)) $((area_h - 4))"
place_shows() { e2e_region_matches "$1" $inner "$(e2e_game_file "data/bilder/$2.jpg")" 20; }
e2e_expect_screen 30 start place_shows 01 || e2e_fail "place 01 did not show"
sleep 3 # the greeting leaves the status line
plain="$(e2e_screenshot plain)"
chooser_shown() { e2e_region_differs "$plain" "$1" $inner; }
chooser_open() { chooser_shown "$1" && e2e_chooser_shown "$1"; }
chooser_closed() { ! chooser_shown "$1"; }
pictures() { find "$E2E_TMP/pictures" -name '*.png' | wc -l; }
one_picture() { [ "$(pictures)" = 1 ]; }

# ---- F5, F7 under it, Escape, F7
e2e_key F5 "$wid"
e2e_expect_screen 30 save-chooser chooser_open || e2e_fail "F5 showed no chooser"
saving="$(e2e_screenshot save-chooser)"
# F12 works under the chooser: once its picture is written, the F7 before it has been handled.
e2e_key F7
e2e_key F12
e2e_until 30 one_picture || e2e_fail "F12 under the open chooser wrote no screenshot"
rm -f "$E2E_TMP"/pictures/*.png
still="$(e2e_screenshot still-saving)"
e2e_region_differs "$saving" "$still" $inner && e2e_fail "F7 under the open save chooser changed it"
e2e_key Escape
e2e_expect_screen 30 closed chooser_closed || e2e_fail "Escape did not close the chooser"
e2e_key F7
e2e_expect_screen 30 load-chooser chooser_open || e2e_fail "F7 showed no chooser"
loading="$(e2e_screenshot load-chooser)"
e2e_region_differs "$saving" "$loading" $inner || e2e_fail "the load chooser looks like the save chooser"
e2e_key Escape
e2e_expect_screen 30 closed-again chooser_closed || e2e_fail "Escape did not close the load chooser"

# ---- Escape skips a running video
read -r sign_x sign_y <<<"$(e2e_object_point 01 1 40 20)"
e2e_click "$sign_x" "$sign_y"
clicked=$(e2e_clock_ms)
covered() { ! place_shows "$1" 01; }
e2e_expect_screen 30 video covered || e2e_fail "the video did not cover the place"
e2e_key Escape
# The video cannot end of itself before its length has passed since the click.
left=$((video_seconds - 5 - ($(e2e_clock_ms) - clicked) / 1000))
[ "$left" -gt 0 ] || e2e_fail "the video showed only $(($(e2e_clock_ms) - clicked)) ms after the click"
e2e_expect_screen "$left" skipped place_shows 02 ||
    e2e_fail "no hut $((video_seconds - 5)) s after the click: Escape did not skip the video"

# ---- Escape and Ctrl+Q ask the quit question; no key acts while it is up
for key in Escape ctrl+q; do
    e2e_key "$key" "$wid"
    box="$(e2e_wait_message_box)" || exit 1
    [ "$(e2e_window_title "$box")" = Beenden ] || e2e_fail "$key asked \"$(e2e_window_title "$box")\""
    e2e_key F12 "$box"
    e2e_key F5 "$box"
    e2e_key Escape "$box"  # Cancel
    e2e_wait_gone "$box"   # the keys before it have been handled
    e2e_program_running || e2e_fail "Cancel after $key ended the game"
done
[ "$(pictures)" = 0 ] || e2e_fail "F12 under the quit question wrote a screenshot"
e2e_expect_screen 30 after-question place_shows 02 || e2e_fail "F5 under the quit question opened the chooser"
sleep 1
e2e_program_running || e2e_fail "Cancel after the quit question ended the game"

# ---- F12 writes the window into the pictures folder and says so
before="$(e2e_screenshot before-f12)"
e2e_key F12 "$wid"
e2e_until 30 one_picture || e2e_fail "F12 wrote no screenshot into $E2E_TMP/pictures"
png="$(find "$E2E_TMP/pictures" -name '*.png')"
case "$(basename "$png")" in "Fabelkraft "*.png) ;; *) e2e_fail "the screenshot is called $(basename "$png")" ;; esac
[ "$(identify -format '%m %w %h' "$png")" = "PNG 1366 768" ] || e2e_fail "the screenshot is $(identify -format '%m %w %h' "$png")"
e2e_region_matches "$png" $inner "$(e2e_game_file data/bilder/02.jpg)" 20 || e2e_fail "the screenshot does not show the hut"
read -r sx sy sw sh <<<"$(awk 'BEGIN { printf "%d %d %d %d", 171 + 32, 536, 640, 40 }')"
told() { e2e_region_differs "$before" "$1" "$sx" "$sy" "$sw" "$sh"; }
e2e_expect_screen 20 after-f12 told || e2e_fail "the status line did not tell of the screenshot"
after="$(e2e_screenshot after-f12)"

# ---- Alt+Enter: a window of two thirds of the screen; F11: the whole screen again
e2e_key alt+Return "$wid"
windowed() {
    wid="$(e2e_wait_window "$caption")" || exit 1
    read -r x y w h <<<"$(e2e_geometry "$wid")"
    [ "$w $h" = "683 512" ] || e2e_fail "the window is ${w}x$h, not 683x512 (the design in two thirds of the screen)"
    e2e_is_borderless "$wid" && e2e_fail "the window has no border to move it by"
    [ "$(e2e_window_title "$wid")" = "$caption" ] || e2e_fail "the window's title is \"$(e2e_window_title "$wid")\""
    return 0
}
e2e_expect 30 windowed
hut_in_window() {
    e2e_region_matches "$1" $((x + (32 * 2 + 1) / 3 + 3)) $((y + 80 / 3 + 3)) $((640 * 2 / 3 - 6)) $((480 * 2 / 3 - 6)) \
        "$(e2e_game_file data/bilder/02.jpg)" 20
}
e2e_expect_screen 30 windowed hut_in_window || e2e_fail "the window does not show the hut in its place area"
e2e_key F11 "$wid"
full_screen() {
    wid="$(e2e_wait_window "$caption")" || exit 1
    [ "$(e2e_geometry "$wid")" = "0 0 1366 768" ] || e2e_fail "after F11 the window lies at $(e2e_geometry "$wid")"
    e2e_is_borderless "$wid" || e2e_fail "after F11 the window has a border"
}
e2e_expect 30 full_screen
e2e_expect_screen 30 full-again place_shows 02 || e2e_fail "after F11 the place area is not where it was"
as_before() { ! e2e_region_differs "$after" "$1" 0 0 1366 530; }
e2e_expect_screen 30 full-again as_before || e2e_fail "after F11 the screen differs from before Alt+Enter"
[ -z "$(grep -v '^Beenden' "$E2E_TMP/messages.log")" ] || e2e_fail "unexpected message boxes: $(e2e_message_boxes)"
e2e_pass
