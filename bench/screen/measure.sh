#!/usr/bin/env bash
# Measures the real program as a player sees it, on an Xvfb display of its own at 1366 x 768:
#   - start to first picture: from the launch to the first place's picture on the screen, for the program
#     with the demo game and for minimal_picture, the least a Qt Widgets program does to show that picture;
#   - place changes: from a click on an object to the other place's picture on the screen, in the
#     benchmark game (benchgame.h) with 4, 100 and 500 objects on each of its two places;
#   - a music change: the CPU time of the program over the two seconds after a click that loads a place
#     with other music (a fade out and in of 100 steps each), and over two seconds of doing nothing;
#   - idle on a place with music: the CPU time over ten seconds, and how often its main thread woke.
# Usage: bash bench/screen/measure.sh [BUILD_FOLDER] [RUNS]   (a Release build: build-release)
set -euo pipefail
build="$(realpath "${1:-build-release}")"
runs="${2:-15}"
program="${PROGRAM:-$build/fabelkraft/fabelkraft}" # PROGRAM: another build of the program to time
watch="$build/bench/screen_watch"
for tool in "$program" "$watch" "$build/bench/minimal_picture" "$build/bench/write_bench_game"; do
    [ -x "$tool" ] || { echo "missing $tool (build the benchmarks in $build)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing" >&2; exit 1; }

tmp="$(mktemp -d "${TMPDIR:-/tmp}/fabelkraft-measure.XXXXXX")"
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 9 -screen 0 1366x768x24 -nolisten tcp -noreset 9>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do grep -q '[0-9]' "$tmp/display" 2>/dev/null && break; sleep 0.1; done
export DISPLAY=":$(tr -dc '0-9' <"$tmp/display")"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.1f ms (min %.1f, max %.1f, %d runs)\n", v[int((NR + 1) / 2)], v[1], v[NR], NR }'; }

# The demo skin is 1024 x 768 design pixels: at 1366 x 768 the factor is 1 and the design starts 171 pixels
# from the left. Its place area lies at design 32,40 (640 x 480), so the picture is shown at its own size.
game="$build/fabelkraft"
picture="$game/data/bilder/01.jpg"
area_x=$((171 + 32)) area_y=40
probe_x=$((area_x + 10)) probe_y=$((area_y + 10))
colour="$(convert "$picture" -format '%[hex:p{10,10}]' info: | cut -c1-6)"

echo "start to first picture (the demo's place 01, pixel $probe_x,$probe_y = $colour):"
for _ in $(seq "$runs"); do
    FABELKRAFT_GAME="$game" "$watch" first "$probe_x" "$probe_y" "$colour" 16 -- "$program"
    sleep 0.3
done | median | sed 's/^/  program:         /'
for _ in $(seq "$runs"); do
    "$watch" first "$probe_x" "$probe_y" "$colour" 16 -- "$build/bench/minimal_picture" "$picture" "$area_x" "$area_y" 640 480 0E1A2A
    sleep 0.3
done | median | sed 's/^/  minimal_picture: /'

# The benchmark game: the places' pictures are one colour each, seen in the place area's free corner; the
# first object lies just beside it.
echo "place change (click to the other place's picture on the screen):"
for objects in 4 100 500; do
    folder="$tmp/game-$objects"
    "$build/bench/write_bench_game" "$folder" "$objects"
    sleep 2.1 # a game's pictures are older than the two seconds in which a changed picture is not kept
    FABELKRAFT_GAME="$folder" "$program" >"$tmp/program.log" 2>&1 &
    pid=$!
    result="$("$watch" flip $((area_x + 24 + 20)) $((area_y + 24 + 20)) $((area_x + 5)) $((area_y + 5)) 141E78 146E28 14 "$runs" | tail -n 1)"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    echo "  $objects objects: $result"
done

# The demo with music fading; the signpost of place 01 leads to the cave, whose music differs.
game="$tmp/demo"
cp -R "$build/fabelkraft/." "$game/"
LC_ALL=C sed -i 's/^Aktion1=mesgDer Wegweiser.*/Aktion1=lade03\r/' "$game/data/skript.txt" # bytes: the file is Windows-1252
grep -q '^Aktion1=lade03' "$game/data/skript.txt" || { echo "the demo's signpost is not where it was" >&2; exit 1; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
wakeups() { awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n }' "/proc/$1/task/$1/status"; }
ticks_per_second="$(getconf CLK_TCK)"
FABELKRAFT_GAME="$game" "$program" >"$tmp/program.log" 2>&1 &
pid=$!
sleep 4
before="$(cpu_ticks "$pid")"; sleep 2; idle_two="$(( $(cpu_ticks "$pid") - before ))"
before="$(cpu_ticks "$pid")"
xdotool mousemove --sync $((area_x + 70 + 60)) $((area_y + 250 + 30)) click 1
sleep 2
fade_two="$(( $(cpu_ticks "$pid") - before ))"
echo "a music change (two seconds from the click, fade out and in): $((fade_two * 1000 / ticks_per_second)) ms of CPU;" \
    "two seconds of nothing: $((idle_two * 1000 / ticks_per_second)) ms"
sleep 2
before="$(cpu_ticks "$pid")"; woken="$(wakeups "$pid")"
sleep 10
echo "idle on a place with music, ten seconds: $(( ($(cpu_ticks "$pid") - before) * 1000 / ticks_per_second )) ms of CPU" \
    "($(awk -v t="$(( $(cpu_ticks "$pid") - before ))" -v hz="$ticks_per_second" 'BEGIN { printf "%.1f", t / hz / 10 * 100 }') % of a core)," \
    "the main thread woken $(( $(wakeups "$pid") - woken )) times"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null || true
