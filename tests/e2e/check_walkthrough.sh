#!/usr/bin/env bash
# The checker's walkthrough played in the real game: fabelkraft-check --json on the demo game (a copy) says
# the end can be reached and how; the test then plays those clicks with the pointer in the real program, on
# the screen as the skin of each step lays it out (the crystal switches the skin on the way), waiting before
# each step until the place area shows the step's place. The last click ends the program with status 0, and
# no message box comes up on the way. The checker itself leaves the game folder exactly as it was.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game
command -v jq >/dev/null || e2e_fail "jq is missing (bash scripts/install-deps)"

checker="$(dirname "$E2E_PROGRAM")/fabelkraft-check"
[ -x "$checker" ] || e2e_fail "no checker beside the program at $checker"
"$checker" "$E2E_GAME" --json --max-seconds 200 >"$E2E_TMP/report.json" 2>"$E2E_TMP/check.log"
status=$?
[ "$status" = 0 ] || e2e_fail "the checker found errors in the demo (status $status): $(jq -c '.findings' "$E2E_TMP/report.json")"
diff -r "$E2E_SOURCE_GAME" "$E2E_GAME" >/dev/null || e2e_fail "the checker changed the game folder: $(diff -rq "$E2E_SOURCE_GAME" "$E2E_GAME")"
[ "$(jq -r '.exploration.end.reachable' "$E2E_TMP/report.json")" = true ] || e2e_fail "the checker finds no way to the end"
jq -r '.exploration.end.walkthrough[] | [.action, .place, (.object // 0), (.slot // 0), .skin, .video] | @tsv' \
    "$E2E_TMP/report.json" >"$E2E_TMP/steps.tsv"
steps=$(wc -l <"$E2E_TMP/steps.tsv")
[ "$steps" -gt 0 ] || e2e_fail "the walkthrough to the end is empty"
e2e_log "walkthrough of $steps steps"

# ---- where things lie on the screen in a skin: its design scaled to the screen's height, centred
skin_value() { LC_ALL=C e2e_ini_get "$(e2e_game_file "skins/$1.fim")" "$2" "$3"; }
layout() { # skin: "factor shift bild_top bild_left"
    local form bild
    form="$(skin_value "$1" Form Form)"
    bild="$(skin_value "$1" Form Bild)"
    awk -v sw="$E2E_SCREEN_W" -v sh="$E2E_SCREEN_H" -v form="$form" -v bild="$bild" 'BEGIN {
        split(form, f, ";"); split(bild, b, ";"); factor = sh / f[2]
        printf "%s %d %s %s\n", factor, int((sw - f[3] * factor) / 2), b[1], b[2] }'
}
place_area() { # skin: "x y w h" of the place area (640 x 480 design pixels)
    local f s t l
    read -r f s t l <<<"$(layout "$1")"
    awk -v f="$f" -v s="$s" -v t="$t" -v l="$l" 'BEGIN { printf "%d %d %d %d\n", int(l * f) + s, int(t * f), int(640 * f), int(480 * f) }'
}
object_middle() { # skin place n: the middle of the object's picture
    local entry file w h f s t l
    entry="$(LC_ALL=C e2e_ini_get "$(e2e_game_file data/skript.txt)" "$2" "Image$3" | iconv -f CP1252 -t UTF-8)"
    [ -n "$entry" ] || e2e_fail "place $2 has no Image$3"
    file="$(e2e_game_file "data/$(e2e_field "$entry" 9 | tr '\\' '/')")" || e2e_fail "no picture for $2 Image$3"
    read -r w h < <(identify -format '%w %h' "$file")
    read -r f s t l <<<"$(layout "$1")"
    awk -v f="$f" -v s="$s" -v t="$t" -v l="$l" -v top="$(e2e_field "$entry" 4)" -v left="$(e2e_field "$entry" 5)" \
        -v w="$w" -v h="$h" 'BEGIN { printf "%d %d\n", int(l * f) + s + int((left + w / 2) * f), int(t * f) + int((top + h / 2) * f) }'
}
slot_middle() { # skin slot: the middle of the inventory slot
    local box f s t l
    box="$(skin_value "$1" Objekte "PictureBox$2")"
    read -r f s t l <<<"$(layout "$1")"
    awk -v f="$f" -v s="$s" -v box="$box" 'BEGIN { split(box, b, ";")
        printf "%d %d\n", int(b[5] * f) + s + int(b[7] * f / 2), int(b[4] * f) + int(b[6] * f / 2) }'
}

# Waits until the place area shows the place's picture (its objects and the achievement box cover little of
# it): the game is where the walkthrough says, with any video over and any fade done.
wait_for_place() { # skin place step
    local x y w h share=100
    read -r x y w h <<<"$(place_area "$1")"
    place_shows() {
        e2e_program_running || e2e_fail "the program ended before step $3"
        share="$(e2e_region_difference "$(e2e_snap now)" $((x + 4)) $((y + 4)) $((w - 8)) $((h - 8)) \
            "$(e2e_game_file "data/bilder/$2.jpg")" 20)"
        [ "$share" -le 25 ]
    }
    e2e_until 60 place_shows "$@" && return 0
    cp "$E2E_TMP/now.png" "$E2E_TMP/step$3.png"
    e2e_fail "before step $3 the place area does not show place $2 in the skin $1 ($share% differ)"
}

e2e_start_display 1366x768x24
e2e_start_program
e2e_wait_window "$(e2e_skin_caption)" >/dev/null || exit 1

n=0
while IFS=$'\t' read -r action place object slot skin video; do
    n=$((n + 1))
    wait_for_place "$skin" "$place" "$n"
    e2e_log "step $n: $action $place object $object slot $slot ($skin)"
    case "$action" in
    click)
        read -r x y <<<"$(object_middle "$skin" "$place" "$object")"
        e2e_click "$x" "$y"
        ;;
    use)
        read -r x y <<<"$(slot_middle "$skin" "$slot")"
        e2e_double_click "$x" "$y"
        sleep 0.3
        read -r x y <<<"$(object_middle "$skin" "$place" "$object")"
        e2e_click "$x" "$y"
        ;;
    itemScript)
        read -r x y <<<"$(slot_middle "$skin" "$slot")"
        e2e_double_click "$x" "$y"
        ;;
    *) e2e_fail "the demo's walkthrough has a step the test cannot make: $action" ;;
    esac
    sleep 0.5
done <"$E2E_TMP/steps.tsv"

e2e_wait_exit 60
[ "$E2E_STATUS" = 0 ] || e2e_fail "the last step of the walkthrough did not end the game (status $E2E_STATUS)"
[ -z "$(e2e_message_boxes)" ] || e2e_fail "message boxes came up: $(e2e_message_boxes)"
e2e_pass
