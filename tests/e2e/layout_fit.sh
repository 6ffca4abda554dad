# The demo's 4:3 design on a 5:4 screen (1280x1024): scaled by the height it would be wider than the screen,
# so it is scaled by the width (factor 1.25) and centred from top to bottom. The whole layout is on screen:
# the window covers the screen, the background's left and right edges lie inside it, bars of the window's
# colour above and below, the place area shows place 01, and the status line's and the inventory's outer
# edges are where the design puts them.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
e2e_start_display 1280x1024x24
e2e_start_program
wid="$(e2e_wait_window "$(e2e_skin_caption)")"

read -r factor shift _ <<<"$(e2e_skin_layout)"
shift_y="$(e2e_skin_shift_y)"
[ "$factor" = 1.25 ] && [ "$shift" = 0 ] && [ "$shift_y" = 32 ] ||
    e2e_fail "the harness expects factor 1.25, shifts 0 and 32, not $factor, $shift and $shift_y"
read -r wx wy ww wh <<<"$(e2e_geometry "$wid")"
[ "$wx $wy $ww $wh" = "0 0 1280 1024" ] || e2e_fail "the window lies at $wx,$wy ${ww}x$wh, not over the screen"

read -r area_x area_y area_w area_h <<<"$(e2e_place_area)"
for _ in $(seq 30); do
    shot="$(e2e_screenshot start)"
    e2e_region_matches "$shot" $((area_x + 2)) $((area_y + 2)) $((area_w - 4)) $((area_h - 4)) \
        "$(e2e_game_file data/bilder/01.jpg)" 20 && break
done
e2e_region_matches "$shot" $((area_x + 2)) $((area_y + 2)) $((area_w - 4)) $((area_h - 4)) \
    "$(e2e_game_file data/bilder/01.jpg)" 20 || e2e_fail "the place area at $area_x,$area_y does not show place 01"

# The window's colour (the Form entry's 924202: red 42, green 26, blue 14) above and below the design.
window_colour=2A1A0E
for y in 4 $((shift_y - 3)) $((1024 - shift_y + 2)) 1020; do
    e2e_expect_pixel "$shot" 640 "$y" "$window_colour" 6 "the bar outside the design"
done

# The background's outer strips, 16 design pixels wide, lie on screen at both edges.
background="$(e2e_game_file skins/hintergrund.jpg)"
strip=20
convert "$background" -crop 16x768+0+0 +repage "$E2E_TMP/left-strip.png"
convert "$background" -crop 16x768+1008+0 +repage "$E2E_TMP/right-strip.png"
e2e_region_matches "$shot" 0 "$shift_y" "$strip" 960 "$E2E_TMP/left-strip.png" 20 ||
    e2e_fail "the background's left edge is not on screen"
e2e_region_matches "$shot" $((1280 - strip)) "$shift_y" "$strip" 960 "$E2E_TMP/right-strip.png" 20 ||
    e2e_fail "the background's right edge is not on screen"

# The status line (design 32,536, 640 by 40, its colour 792616: red 40, green 24, blue 12) from its first
# pixels, and the right column of the inventory (the fourth slot at design 924,84, 64 by 64, its inside
# 8565448: red 200, green 177, blue 130).
e2e_expect_pixel "$shot" $((32 * 5 / 4 + 3)) $((536 * 5 / 4 + shift_y + 6)) 28180C 8 "the status line's left end"
e2e_expect_pixel "$shot" $(((924 + 60) * 5 / 4)) $(((84 + 32) * 5 / 4 + shift_y)) C8B182 12 "the fourth slot's right side"
e2e_pass
