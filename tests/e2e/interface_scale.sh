# The program's own panels and boxes grow with the screen: at 3840x2160 the code panel's title and a message
# box's text are as high, as a share of the screen, as at 1366x768 (within 20 %), measured in screenshots; the
# panel lies centred over the place area at its drawn width. At 1024x768, where the skin's design is as wide as
# the screen, the developer toolbar lies whole on the screen, and its last button ("Bug Report (Email)")
# answers a click.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

# The height in pixels of the dark text in a region of a shot (the bounding box of its dark pixels).
text_height() {
    local shot="$1" x="$2" y="$3" w="$4" h="$5" box
    box="$(convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -colorspace Gray -threshold 45% -negate \
        -format '%@' info: 2>/dev/null)"
    box="${box#*x}"
    echo "${box%%+*}"
}

# The height of the first word of a text in a region (the box's "Aktionen", without descenders): the first
# run of rows holding dark pixels in the columns where the text begins, as wide as a few letters at the scale.
# Lines wrap differently at different sizes; their first letters are the same.
first_word_height() {
    local shot="$1" x="$2" y="$3" w="$4" h="$5" scale="$6" box left width
    box="$(convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -colorspace Gray -threshold 45% -negate \
        -format '%@' info: 2>/dev/null)"
    left="$(awk -F'[+x]' '{ print $3 }' <<<"$box")"
    width="$(awk -v s="$scale" 'BEGIN { printf "%d", 30 * s }')"
    convert "$shot" -crop "${width}x${h}+$((x + left))+${y}" +repage -colorspace Gray -threshold 45% -negate \
        -scale "1x${h}!" -depth 8 txt:- 2>/dev/null | awk -F'[(),]' 'NR > 1 { dark = ($3 + 0 > 0) }
        NR > 1 && dark && start == "" { start = NR }
        NR > 1 && !dark && start != "" { print NR - start; found = 1; exit }
        END { if (!found) print 0 }'
}

# The interface scale: the skin's factor, no more than the window's design size 1366x768 fits, at least 1.
interface_scale() {
    awk -v f="$E2E_FACTOR" -v w="$E2E_SCREEN_W" -v h="$E2E_SCREEN_H" 'BEGIN {
        fit = w / 1366; if (h / 768 < fit) fit = h / 768
        s = (f < fit) ? f : fit; if (s < 1) s = 1; printf "%.6f\n", s }'
}

# Opens the code panel from the toolbar, measures its title ("Direkt Code", Tahoma 12 at 8,8 in the panel),
# then clicks an object, which the open panel refuses with a message box, and measures the first word of the box's text.
# Sets panel_text and box_text.
measure() {
    e2e_start_display "$1"
    e2e_start_program developer
    e2e_wait_window "$(e2e_skin_caption)" >/dev/null
    e2e_skin_metrics
    local s; s="$(interface_scale)"
    e2e_click "$(e2e_skin_x $((616 + 76)))" "$(e2e_skin_y 10)"

    read -r bx _ bw _ <<<"$(e2e_place_area)"
    local panel_x panel_w
    panel_x="$(awk -v bx="$bx" -v bw="$bw" -v s="$s" 'BEGIN { printf "%d", bw / 2 - 601 * s / 2 + bx + 0.5 }')"
    panel_w="$(awk -v s="$s" 'BEGIN { printf "%d", 601 * s }')"
    _panel_shown() {
        e2e_colour_near "$(e2e_pixel "$1" $((panel_x + panel_w - 4)) $((136 + 4)))" F0F0F0 16 &&
            e2e_colour_near "$(e2e_pixel "$1" $((panel_x + 3)) $((136 + 4)))" F0F0F0 16
    }
    e2e_expect_screen 30 "panel-$1" _panel_shown || e2e_fail "no code panel of width $panel_w at $panel_x, 136"
    local lx ly lw lh
    read -r lx ly lw lh <<<"$(awk -v s="$s" -v px="$panel_x" 'BEGIN {
        printf "%d %d %d %d\n", px + 8 * s, 136 + 8 * s, 129 * s, 33 * s }')"
    panel_text="$(text_height "$E2E_SHOT" "$lx" "$ly" "$lw" "$lh")"

    read -r x y <<<"$(e2e_object_point 01 3 20 20)"
    e2e_click "$x" "$y"
    local box X Y WIDTH HEIGHT SCREEN WINDOW
    box="$(e2e_wait_message_box)"
    e2e_expect 20 grep -q 'Code Fenster geöffnet' "$E2E_TMP/messages.log"
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$box")"
    local shot; shot="$(e2e_screenshot "box-$1")"
    # The left part of the box holds its text, without the button at its right.
    box_text="$(first_word_height "$shot" "$X" "$Y" $((WIDTH * 6 / 10)) "$HEIGHT" "$s")"
    e2e_log "at $1 (interface scale $s): panel title $panel_text px, message box text $box_text px, box ${WIDTH}x$HEIGHT"
    e2e_stop_display
}

measure 1366x768x24
small_panel="$panel_text" small_box="$box_text"
measure 3840x2160x24
large_panel="$panel_text" large_box="$box_text"
[ "$small_panel" -ge 6 ] && [ "$small_box" -ge 6 ] || e2e_fail "no text measured at 1366x768 ($small_panel, $small_box)"

# The share of the screen's height at 3840x2160 over that at 1366x768.
within() {
    awk -v a="$1" -v b="$2" 'BEGIN { r = (a / 2160) / (b / 768); printf "%.2f\n", r; exit !(r >= 0.8 && r <= 1.2) }'
}
ratio="$(within "$large_panel" "$small_panel")" ||
    e2e_fail "the code panel's title is $large_panel px at 3840x2160 and $small_panel px at 1366x768: $ratio of its share"
ratio="$(within "$large_box" "$small_box")" ||
    e2e_fail "a message box's text is $large_box px at 3840x2160 and $small_box px at 1366x768: $ratio of its share"

# ---- the toolbar at 1024x768: the light buttons end a few pixels before the screen's right edge, the wood of
# the background beside them
e2e_start_display 1024x768x24
e2e_start_program developer
e2e_wait_window "$(e2e_skin_caption)" >/dev/null
shot="$(e2e_screenshot toolbar)"
row=10
light_columns="$(convert "$shot" -crop "1024x1+0+$row" +repage -colorspace Gray -threshold 80% -depth 8 txt:- |
    awk -F'[,:]' 'NR > 1 && $0 ~ /#FFFFFF|white/ { print $1 }')"
last="$(tail -1 <<<"$light_columns")"
[ -n "$last" ] || e2e_fail "no toolbar button in the row at y $row"
[ "$last" -le 1018 ] || e2e_fail "the toolbar reaches the screen's right edge (its last light pixel at x $last)"
# The last button, a little left of where its light ends, opens the bug-report panel (Picture6, 481 by 209
# at top 352, centred over the place area): its grey covers the place picture there.
e2e_click $((last - 20)) "$row"
read -r bx _ bw _ <<<"$(e2e_place_area)"
_bug_panel_shown() { e2e_colour_near "$(e2e_pixel "$1" $((bx + bw / 2)) $((352 + 150)))" F0F0F0 16; }
e2e_expect_screen 30 bug-panel _bug_panel_shown || e2e_fail "the last toolbar button did not open the bug-report panel"
e2e_pass
