#!/usr/bin/env bash
# Sound effects play on through "wait", recorded from a sound server of the test's own. Two tones: "laut", a
# loud 5 s tone, and "leise", a soft 1 s tone that cuts it. The window's thread sleeps during a wait; the
# sound must neither wait for the end of the wait to start nor fall silent in the middle of it.
#   On entering place 01: playlaut;wait3;playleise, so the loud tone lasts the 3 s of the wait, then the soft
#   one follows.
#   A click on the signpost: playlaut, and an interval whose first step (1 s later) waits 3 s, the next
#   playing the soft tone right after the wait, so the loud tone lasts about 4 s without a break.
source "$(dirname "$0")/harness.sh"
e2e_init "$@"
e2e_copy_game

# A tone of the given length as a WAV file: 8000 Hz, mono, 16-bit, a 200 Hz square wave of the amplitude.
# Samples are written with a low byte of 1, so that no byte of the wave is zero (bash strings hold no NUL).
le() { # value, bytes: little-endian bytes as printf escapes
    local v="$1" n="$2" out="" i
    for ((i = 0; i < n; i++)); do out+="\\$(printf '%03o' $(((v >> (8 * i)) & 255)))"; done
    printf '%s' "$out"
}
write_tone() {
    local file="$1" seconds="$2" amplitude="$3" high low period="" wave="" i
    high="$(le $((amplitude | 1)) 2)"
    low="$(le $(((65536 - amplitude) | 1)) 2)"
    for ((i = 0; i < 20; i++)); do period+="$high"; done
    for ((i = 0; i < 20; i++)); do period+="$low"; done
    period="$(printf "$period")"
    for ((i = 0; i < seconds * 200; i++)); do wave+="$period"; done
    local bytes=$((seconds * 16000))
    {
        printf "RIFF$(le $((36 + bytes)) 4)WAVEfmt $(le 16 4)$(le 1 2)$(le 1 2)$(le 8000 4)$(le 16000 4)$(le 2 2)$(le 16 2)"
        printf "data$(le "$bytes" 4)"
        printf '%s' "$wave"
    } >"$file"
}
sound_dir="$(e2e_game_file data/sound)"
write_tone "$sound_dir/laut.wav" 5 24576
write_tone "$sound_dir/leise.wav" 1 4096

# Nothing else makes a sound: no music in any place.
script="$(e2e_game_file data/skript.txt)"
for place in 01 02 03 04; do e2e_ini_set "$script" "$place" Hintergrundmusik ""; done
e2e_ini_set "$script" 01 Onload "Mult3;playlaut;wait3;playleise"
e2e_ini_set "$script" 01 Aktion1 "Mult2;playlaut;intr%1%wait3%playleise"

# The recording so far as runs of 50 ms windows, each loud (L), soft (s) or silent (-) by its mean
# amplitude: "L 3000" is 3 s of the loud tone. Windows at the edge between two kinds are counted with the next
# run.
recorded_runs() {
    od -An -v -td2 -w2 "$E2E_TMP/recording.raw" | awk '
    function flush() { if (n > 0) printf "%s %d\n", kind, n * 50 }
    { sum += ($1 < 0 ? -$1 : $1); if (++count < 400) next
      mean = sum / count; sum = 0; count = 0
      k = mean > 16000 ? "L" : (mean > 2500 && mean < 6000) ? "s" : mean < 300 ? "-" : "?"
      if (k == "?") next
      if (k == kind) { n++; next }
      flush(); kind = k; n = 1 }
    END { flush() }'
}
# Runs shorter than 150 ms are left out (the edge of a tone can pass for the soft one) and the runs around
# them joined; a tone that breaks off during the wait shows as two loud runs.
joined_runs() {
    recorded_runs | awk '$2 < 150 { next }
    $1 == kind { length_ += $2; next }
    { if (kind != "") print kind, length_; kind = $1; length_ = $2 }
    END { if (kind != "") print kind, length_ }'
}
# True once the recording holds at least that many tones and has been quiet for a second since: the
# program, however late it answered, has played all it was going to.
tones_then_quiet() {
    local joined
    joined="$(joined_runs)"
    [ "$(echo "$joined" | awk '$1 != "-"' | grep -c .)" -ge "$1" ] &&
        echo "$joined" | tail -n 1 | awk '$1 == "-" && $2 >= 1000 { quiet = 1 } END { exit !quiet }'
}

e2e_start_display 1366x768x24
read -r sign_x sign_y <<<"$(e2e_object_point 01 1 40 20)"
e2e_start_sound_server
e2e_start_recording
e2e_start_program
e2e_wait_window "$(e2e_skin_caption)" 30 >/dev/null
e2e_until 60 tones_then_quiet 2 ||
    e2e_fail "the first place's two tones did not end in quiet; recorded: $(recorded_runs | tr '\n' ' ')"
e2e_click "$sign_x" "$sign_y"
e2e_until 60 tones_then_quiet 4 ||
    e2e_fail "the signpost's two tones did not end in quiet; recorded: $(recorded_runs | tr '\n' ' ')"
e2e_stop_recording
e2e_program_running || e2e_fail "the program ended"
[ -z "$(e2e_message_boxes)" ] || e2e_fail "message boxes came up: $(e2e_message_boxes)"

runs="$(recorded_runs)"
e2e_log "recorded: $(echo "$runs" | tr '\n' ' ')"
tones="$(joined_runs | awk '$1 != "-"')"
recorded="$(echo "$runs" | tr '\n' ' ')"
[ "$(echo "$tones" | awk '{ printf "%s", $1 }')" = "LsLs" ] ||
    e2e_fail "expected the loud tone, the soft one, the loud one, the soft one without breaks; recorded: $recorded"
first_loud="$(echo "$tones" | awk 'NR == 1 { print $2 }')"
second_loud="$(echo "$tones" | awk 'NR == 3 { print $2 }')"
[ "$first_loud" -ge 2600 ] && [ "$first_loud" -le 3600 ] ||
    e2e_fail "the tone played right before a 3 s wait lasted $first_loud ms; recorded: $recorded"
[ "$second_loud" -ge 3600 ] && [ "$second_loud" -le 4600 ] ||
    e2e_fail "the tone playing when a 3 s wait began 1 s later lasted $second_loud ms; recorded: $recorded"
e2e_pass
