# Start-up of the real program: at two screen sizes the demo opens one borderless window over the whole
# screen with the skin's caption, its background picture scaled to the screen's height and centred, and
# place 01 on the scaled Bild area; in developer mode the toolbar shows along the top edge. A copy of the game with a broken Bild entry shows one German error box that names the skin
# file, the entry and the field, and the program then ends with a failure status instead of crashing.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

skin_name="$(e2e_ini_get "$(e2e_game_file config.ini)" Skin Skin)"
skin_file="$(e2e_game_file "skins/$skin_name.fim")" || e2e_fail "no skin file for \"$skin_name\""
form="$(LC_ALL=C e2e_ini_get "$skin_file" Form Form | iconv -f CP1252 -t UTF-8)"
caption="$(e2e_field "$form" 1)"
design_h="$(e2e_field "$form" 2)"
design_w="$(e2e_field "$form" 3)"
colour="$(e2e_field "$form" 4)"
background="$(e2e_game_file "skins/$(e2e_field "$form" 8)")" || e2e_fail "no background picture"
bild_entry="$(LC_ALL=C e2e_ini_get "$skin_file" Form Bild)"
place="$(e2e_game_file data/bilder/01.jpg)" || e2e_fail "no picture of place 01"

# Checks the window of the program just started on the current display; leaves its screenshot, named
# after the argument, in $shot.
check_window() {
    wid="$(e2e_wait_window "$caption")" || exit 1

    e2e_is_borderless "$wid" || e2e_fail "the window has a border or a caption bar"
    [ "$(e2e_geometry "$wid")" = "0 0 $E2E_SCREEN_W $E2E_SCREEN_H" ] ||
        e2e_fail "the window lies at $(e2e_geometry "$wid"), not over the whole screen"
    shot="$(e2e_screenshot "$1-$E2E_SCREEN_W")"

    # The window's colour (red + 256 green + 65536 blue) beside the background picture.
    window_rgb="$(printf '%02X%02X%02X' $((colour % 256)) $((colour / 256 % 256)) $((colour / 65536 % 256)))"
    e2e_expect_pixel "$shot" 20 $((E2E_SCREEN_H / 2)) "$window_rgb" 12 "the window left of the background"
    e2e_expect_pixel "$shot" $((E2E_SCREEN_W - 20)) $((E2E_SCREEN_H / 2)) "$window_rgb" 12 \
        "the window right of the background"

    # The background: a 4:3 picture as high as the screen, centred. Below the lowest control of the skin it
    # shows as it is, scaled.
    bg_h=$E2E_SCREEN_H
    bg_w=$((bg_h * 4 / 3))
    bg_left=$(((E2E_SCREEN_W - bg_w) / 2))
    lowest="$(tr -d '\r' <"$skin_file" | awk -F'[=;]' '
        { key = tolower($1) }
        key == "bild" { bottom = $2 + $4 }
        key ~ /^(button|label)[0-9]+$/ { bottom = $3 + $5 }
        key ~ /^picturebox[0-9]+$/ { bottom = $5 + $7 }
        bottom > lowest { lowest = bottom }
        END { print lowest + 0 }')"
    strip_top=$(((lowest * E2E_SCREEN_H + design_h - 1) / design_h + 8))
    strip_h=$((bg_h - strip_top))
    e2e_log "background strip from $strip_top"
    [ "$strip_h" -ge 20 ] || e2e_fail "the skin leaves no strip of the background free to look at"
    convert "$background" -resize "${bg_w}x${bg_h}!" -crop "${bg_w}x${strip_h}+0+${strip_top}" +repage \
        "$E2E_TMP/background-strip.png"
    share="$(e2e_region_difference "$shot" "$bg_left" "$strip_top" "$bg_w" "$strip_h" "$E2E_TMP/background-strip.png" 12)"
    [ "$share" -le 3 ] || e2e_fail "the background's lowest strip differs from the picture in $share% of its pixels"
    # Just beside the background's left edge the window shows.
    e2e_expect_pixel "$shot" $((bg_left - 3)) $((E2E_SCREEN_H - 5)) "$window_rgb" 12 "the window left of the background"

    # Place 01 on the Bild area, scaled by screen height / design height and shifted to the centre.
    IFS=';' read -r b_top b_left b_h b_w _ <<<"$(echo "$bild_entry" | tr -d '\r')"
    read -r px py pw ph < <(awk -v H="$E2E_SCREEN_H" -v W="$E2E_SCREEN_W" -v dh="$design_h" -v dw="$design_w" \
        -v t="$b_top" -v l="$b_left" -v h="$b_h" -v w="$b_w" 'BEGIN {
            f = H / dh; shift = (W - dw * f) / 2
            # four pixels inside, clear of the border of the place picture and of rounding
            printf "%d %d %d %d\n", l * f + shift + 4, t * f + 4, w * f - 8, h * f - 8 }')
    share="$(e2e_region_difference "$shot" "$px" "$py" "$pw" "$ph" "$place" 20)"
    [ "$share" -le 15 ] || e2e_fail "place 01 does not show on the scaled Bild area ($share% of its pixels differ)"
}

# Screens of other sizes than the design (one wider, one of the design's height), so that everything is
# scaled and shifted.
for size in 1366x768x24 1920x1080x24; do
    e2e_start_display "$size"
    e2e_start_program
    check_window demo
    plain="$shot"
    if [ "$size" = 1366x768x24 ]; then
        # Developer mode: the same window, with the toolbar across the top edge.
        kill "$E2E_PID" 2>/dev/null
        e2e_wait_exit 60
        e2e_start_program developer
        check_window developer
        e2e_region_differs "$plain" "$shot" 0 0 "$E2E_SCREEN_W" 22 ||
            e2e_fail "developer mode shows no toolbar along the top edge"
    fi
    e2e_stop_display
done
e2e_start_display 1366x768x24

# ---- a broken skin: the Bild entry's height is no number.
e2e_copy_game
skin_file="$(e2e_game_file "skins/$skin_name.fim")"
LC_ALL=C e2e_ini_set "$skin_file" Form Bild "$(awk -F';' -v OFS=';' '{ $3 = "hoch"; print }' <<<"$bild_entry")"
e2e_start_program
box="$(e2e_wait_message_box)" || exit 1
boxes="$(e2e_message_boxes)"
[ "$(printf '%s\n' "$boxes" | grep -c .)" -eq 1 ] || e2e_fail "expected one message box, got: $boxes"
case "$boxes" in
    "Fabelkraft"$'\t'*"\\skins\\$skin_name.fim"*"Eintrag Bild, Feld 3"*"hoch"*) ;;
    *) e2e_fail "the message does not name file, entry and field: $boxes" ;;
esac
case "$boxes" in
    *"Das Spiel kann nicht gestartet werden."*) ;;
    *) e2e_fail "the message does not say that the game cannot start: $boxes" ;;
esac
e2e_key Return "$box"
e2e_wait_exit 60
[ "$E2E_STATUS" != 124 ] || e2e_fail "the program still runs after the error box was closed"
[ "$E2E_STATUS" -ne 0 ] || e2e_fail "the program ended with status 0 after a fatal error"
[ "$E2E_STATUS" -lt 128 ] || e2e_fail "the program died of signal $((E2E_STATUS - 128))"

e2e_pass
