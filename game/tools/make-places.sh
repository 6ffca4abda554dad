#!/usr/bin/env bash
# Draws the demo game's places and their objects with ImageMagick (convert, version 6 or 7):
#   data/bilder/01.jpg .. 05.jpg   the place pictures (forest clearing, hut, cave, mountain lake, and the
#                                  heart of the forest behind the stone gate of the cave, the last place)
#   data/aktionen/*.png            the objects on them, with transparent backgrounds
# Run from anywhere: bash game/tools/make-places.sh. data/skript.txt is edited by hand (Windows-1252, CR LF)
# and names these files; this script does not touch it.
# Place pictures are drawn for the skin's place area of 640 x 480 design pixels; object positions in the
# script are design pixels of that area.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v convert >/dev/null || { echo "ImageMagick (convert) is missing" >&2; exit 1; }

W=640
H=480
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p data/bilder data/aktionen

# ---------------------------------------------------------------------------------------------------------
# Drawing helpers: each prints ImageMagick -draw primitives.

# tree X Y S: a leafy tree whose trunk foot stands at X,Y; S scales it (100 = normal).
tree() {
  local x=$1 y=$2 s=$3
  local tw=$((14 * s / 100)) th=$((70 * s / 100)) r=$((38 * s / 100))
  local cy=$((y - th))
  echo "fill #5b3a1e rectangle $((x - tw / 2)),$((y - th)) $((x + tw / 2)),$y"
  echo "fill #24561f circle $x,$((cy - r / 3)) $((x + r)),$((cy - r / 3))"
  echo "fill #2f6d28 circle $((x - r * 2 / 3)),$((cy + r / 4)) $((x - r * 2 / 3 + r * 3 / 4)),$((cy + r / 4))"
  echo "fill #2f6d28 circle $((x + r * 2 / 3)),$((cy + r / 4)) $((x + r * 2 / 3 + r * 3 / 4)),$((cy + r / 4))"
  echo "fill #3f8a35 circle $((x - r / 4)),$((cy - r * 2 / 3)) $((x - r / 4 + r / 2)),$((cy - r * 2 / 3))"
}

# fir X Y S: a fir tree standing at X,Y.
fir() {
  local x=$1 y=$2 s=$3
  local h=$((150 * s / 100)) w=$((46 * s / 100))
  echo "fill #4a2f18 rectangle $((x - 4 * s / 100)),$((y - 20 * s / 100)) $((x + 4 * s / 100)),$y"
  echo "fill #1f4a25 polygon $((x - w)),$((y - 18 * s / 100)) $((x + w)),$((y - 18 * s / 100)) $x,$((y - h))"
  echo "fill #2a5e30 polygon $((x - w * 3 / 4)),$((y - h / 2)) $((x + w * 3 / 4)),$((y - h / 2)) $x,$((y - h))"
}

# flowers X0 X1 Y0 Y1 N COLOUR SEED: N small blossoms (or fireflies) scattered over a box.
flowers() {
  local x0=$1 x1=$2 y0=$3 y1=$4 n=$5 colour=$6 seed=$7 i x y
  RANDOM=$seed
  for ((i = 0; i < n; i++)); do
    x=$((x0 + RANDOM % (x1 - x0))) y=$((y0 + RANDOM % (y1 - y0)))
    echo "fill $colour circle $x,$y $((x + 2)),$y"
  done
}

draw() { convert "$@"; }

# ---------------------------------------------------------------------------------------------------------
# 01: the forest clearing. Left a signpost, a path to the back, a mushroom in the grass, arrows to the hut
# (left) and the lake (right).
{
  echo "fill #86b572 polygon 0,300 0,230 90,200 190,235 300,190 420,225 520,195 640,230 640,300"
  echo "fill #6a9e5a polygon 0,300 0,262 120,242 250,270 380,246 500,268 640,250 640,300"
  fir 40 300 90; fir 95 305 70; fir 600 300 95; fir 555 306 75; fir 470 298 55; fir 170 298 50
  echo "fill #d9c48e polygon 230,480 410,480 338,300 304,300"
  echo "fill #c9b27a polygon 275,480 345,480 324,300 316,300"
  tree 30 470 150; tree 610 465 140; tree 520 420 90; tree 140 415 85
  flowers 160 300 340 470 40 '#f7f3e8' 11
  flowers 360 500 330 470 40 '#f2d64b' 12
  flowers 20 620 310 360 30 '#e86a8a' 13
} > "$work/01.mvg"
draw -size ${W}x300 gradient:'#8ccbf0'-'#f6efcf' \( -size ${W}x180 gradient:'#62ad45'-'#2d6622' \) -append \
  \( -size ${W}x${H} xc:none -fill '#fff3b0' -draw "circle 520,70 520,112" -blur 0x12 \) -composite \
  -fill '#fff8d2' -draw "circle 520,70 520,104" \
  -draw "$(cat "$work/01.mvg")" \
  -quality 88 data/bilder/01.jpg

# 02: inside the hut. Plank walls, a window with daylight, a floor; the door, a chest and a candle are
# objects.
{
  for x in $(seq 0 40 640); do echo "fill #6e4526 rectangle $x,0 $((x + 2)),330"; done
  echo "fill #5a3a20 rectangle 0,330 640,480"
  for y in 350 380 415 455; do echo "fill #4a2f18 rectangle 0,$y 640,$((y + 2))"; done
  echo "fill #3b2412 rectangle 0,322 640,334"
  # window with a view of the forest
  echo "fill #3b2412 rectangle 384,70 556,222"
  echo "fill #a9dcf5 rectangle 394,80 546,212"
  echo "fill #4f8e3c polygon 394,212 394,170 440,150 500,175 546,160 546,212"
  echo "fill #3b2412 rectangle 466,80 474,212"
  echo "fill #3b2412 rectangle 394,142 546,148"
  # a table with a jug
  echo "fill #4a2f18 rectangle 300,300 540,314"
  echo "fill #3b2412 rectangle 312,314 326,400"
  echo "fill #3b2412 rectangle 514,314 528,400"
  echo "fill #b5651d ellipse 480,284 16,20 0,360"
  echo "fill #b5651d rectangle 470,266 490,274"
  # shelf with pots
  echo "fill #3b2412 rectangle 180,150 340,160"
  echo "fill #8a3b2a ellipse 210,136 16,14 0,360"
  echo "fill #c9a75b ellipse 258,132 14,18 0,360"
  echo "fill #5f7f8f ellipse 310,138 20,12 0,360"
} > "$work/02.mvg"
draw -size ${W}x${H} gradient:'#8a5a34'-'#5e3b1f' \
  -draw "$(cat "$work/02.mvg")" \
  \( -size ${W}x${H} xc:none -fill '#fff2c0' -draw "polygon 394,80 546,80 640,480 300,480" \
     -channel A -evaluate multiply 0.16 +channel -blur 0x10 \) -composite \
  -quality 88 data/bilder/02.jpg

# 03: the cave. Dark rock around a glowing pool; the crystal, a bat and an inscription are objects, the
# exit an arrow.
{
  echo "fill #1c1f2a polygon 0,0 640,0 640,90 560,60 500,110 430,70 360,120 300,80 230,130 160,70 90,110 0,60"
  for x in 120 210 330 420 530; do
    echo "fill #2a2e3c polygon $((x - 14)),0 $((x + 14)),0 $x,$((60 + x % 50))"
  done
  echo "fill #262a36 polygon 0,480 0,300 70,260 150,330 200,480"
  echo "fill #262a36 polygon 640,480 640,280 570,250 500,320 470,480"
  echo "fill #2f3444 polygon 150,480 230,380 330,360 430,380 500,480"
  echo "fill #1f5b6e ellipse 330,430 130,28 0,360"
  echo "fill #3f97aa ellipse 330,426 110,20 0,360"
  for x in 80 180 470 590; do echo "fill #3a4052 polygon $((x - 10)),480 $((x + 10)),480 $x,$((400 + x % 40))"; done
} > "$work/03.mvg"
draw -size ${W}x${H} radial-gradient:'#4b5266'-'#12141b' \
  -draw "$(cat "$work/03.mvg")" \
  \( -size ${W}x${H} xc:none -fill '#6fe3ff' -draw "ellipse 330,420 150,60 0,360" \
     -channel A -evaluate multiply 0.25 +channel -blur 0x25 \) -composite \
  -quality 88 data/bilder/03.jpg

# 04: the mountain lake. Mountains with snow, the lake with reflections, reeds, a jetty; the boat, a stone
# and the way back are objects.
{
  echo "fill #7d8fa8 polygon 0,250 80,140 150,200 260,90 360,190 450,120 560,210 640,160 640,250"
  echo "fill #f4f6fa polygon 236,120 260,90 286,120 270,114 260,124 248,114"
  echo "fill #f4f6fa polygon 430,140 450,120 472,142 458,138 450,146 442,138"
  echo "fill #4d7a46 polygon 0,250 0,215 100,228 220,210 330,232 460,214 560,230 640,218 640,250"
  for y in 280 310 345 390 440; do echo "fill #cfe6f5 rectangle $((40 + y % 70)),$y $((200 + y % 90)),$((y + 2))"; done
  for y in 295 330 370 420; do echo "fill #cfe6f5 rectangle $((380 + y % 60)),$y $((560 + y % 50)),$((y + 1))"; done
  echo "fill #6a8f3a rectangle 0,400 640,480"
  echo "fill #7fa646 polygon 0,400 640,420 640,480 0,480"
  for x in $(seq 8 14 150); do echo "fill #3d5e22 polygon $x,420 $((x + 4)),420 $((x + 2)),$((340 + x % 30))"; done
  for x in $(seq 520 12 636); do echo "fill #3d5e22 polygon $x,425 $((x + 4)),425 $((x + 2)),$((350 + x % 25))"; done
  # the jetty
  echo "fill #6b4a2b polygon 330,430 430,430 410,350 360,350"
  for y in 360 375 392 410; do echo "fill #4f341c rectangle 340,$y 425,$((y + 2))"; done
  echo "fill #4f341c rectangle 360,350 366,372"
  echo "fill #4f341c rectangle 404,350 410,372"
} > "$work/04.mvg"
draw -size ${W}x250 gradient:'#7fb9e6'-'#f3e6d0' \( -size ${W}x230 gradient:'#5d9cc4'-'#2a5d85' \) -append \
  -draw "$(cat "$work/04.mvg")" \
  -quality 88 data/bilder/04.jpg

# 05: the heart of the forest at dusk. An ancient tree with a wide crown stands in a ring of glowing
# stones; fireflies float around it; the signpost home is an object.
{
  echo "fill #1d3b2a polygon 0,300 0,210 80,190 170,220 260,180 380,215 470,185 560,210 640,190 640,300"
  echo "fill #284f36 polygon 0,330 0,260 120,245 240,270 400,250 520,268 640,252 640,330"
  # the trunk with its roots
  echo "fill #4a2f1a polygon 280,400 300,250 292,170 348,170 340,250 362,400"
  echo "fill #4a2f1a polygon 280,400 236,430 270,420 300,404"
  echo "fill #4a2f1a polygon 362,400 410,432 372,420 344,404"
  echo "stroke #2e1c0e stroke-width 3 line 312,190 308,390"
  echo "stroke #2e1c0e stroke-width 3 line 330,200 336,380"
  echo "stroke none"
  # the crown
  echo "fill #1f5a2c circle 320,120 430,120"
  echo "fill #2b7a3a circle 230,150 300,150"
  echo "fill #2b7a3a circle 410,150 480,150"
  echo "fill #3a9a4a circle 320,80 380,80"
  # the ring of stones
  for x in 150 215 425 490; do echo "fill #8fa3b8 ellipse $x,420 22,14 0,360"; done
  for x in 250 390; do echo "fill #8fa3b8 ellipse $x,448 20,12 0,360"; done
  flowers 40 600 40 380 70 '#fff7b0' 21
} > "$work/05.mvg"
draw -size ${W}x300 gradient:'#2b2350'-'#c77d5a' \( -size ${W}x180 gradient:'#3f6e3a'-'#1c3a1f' \) -append \
  -draw "$(cat "$work/05.mvg")" \
  \( -size ${W}x${H} xc:none -fill '#fff1a8' -draw "circle 320,120 320,200" \
     -channel A -evaluate multiply 0.35 +channel -blur 0x30 \) -composite \
  \( -size ${W}x${H} xc:none -fill '#9ff3ff' -draw "ellipse 320,430 220,40 0,360" \
     -channel A -evaluate multiply 0.30 +channel -blur 0x20 \) -composite \
  -quality 88 data/bilder/05.jpg

# ---------------------------------------------------------------------------------------------------------
# Objects. Transparent PNGs at their design size (an object takes its picture's natural size).
obj() { local name=$1 size=$2; shift 2; convert -size "$size" xc:none "$@" "data/aktionen/$name.png"; }
font=DejaVu-Sans-Bold

# arrows: a light arrow with a dark rim, half transparent
arrow() {
  local name=$1 points=$2
  obj "$name" 64x48 -fill '#fdf6e3c0' -stroke '#3b2412' -strokewidth 3 -draw "polygon $points"
}
arrow pfeil_links "4,24 30,4 30,15 60,15 60,33 30,33 30,44"
arrow pfeil_rechts "60,24 34,4 34,15 4,15 4,33 34,33 34,44"

obj schild 120x130 \
  -fill '#5b3a1e' -draw "rectangle 54,40 66,130" \
  -fill '#a8743f' -stroke '#5b3a1e' -strokewidth 3 -draw "polygon 4,30 16,14 116,14 116,46 16,46" \
  -fill '#a8743f' -draw "polygon 4,58 104,58 116,74 104,90 4,90" \
  -stroke none -fill '#3b2412' -font "$font" -pointsize 15 \
  -draw "text 38,36 'Hütte'" -draw "text 30,80 'See'"

obj pilz 56x56 \
  -fill '#f4ecdc' -stroke '#b9a98b' -strokewidth 1 -draw "roundrectangle 20,26 36,54 5,5" \
  -fill '#c62828' -stroke '#7f1a1a' -draw "ellipse 28,28 26,20 180,360" \
  -stroke none -fill '#ffffff' -draw "circle 18,18 21,18" -draw "circle 32,12 34,12" -draw "circle 40,22 43,22" \
  -draw "circle 26,24 28,24"

obj tuer 110x200 \
  -fill '#6b4322' -stroke '#2e1a0b' -strokewidth 4 -draw "roundrectangle 6,6 104,196 12,12" \
  -stroke '#4a2d14' -strokewidth 3 -draw "line 38,10 38,192" -draw "line 72,10 72,192" \
  -draw "line 8,60 102,60" -draw "line 8,140 102,140" \
  -stroke '#2e1a0b' -fill '#d9b44a' -strokewidth 1 -draw "circle 88,104 94,104"

obj truhe 130x96 \
  -fill '#7a4a22' -stroke '#3b2412' -strokewidth 3 -draw "rectangle 6,36 124,92" \
  -fill '#8c5a2b' -draw "roundrectangle 6,8 124,40 18,18" \
  -fill '#d4a93a' -stroke '#7a5a14' -strokewidth 2 -draw "rectangle 24,8 34,92" -draw "rectangle 96,8 106,92" \
  -draw "rectangle 56,32 74,52" -fill '#3b2412' -stroke none -draw "circle 65,42 67,42"

# The chest opened: the same body 24 pixels lower in a taller picture (it stands 24 pixels higher, so the
# body stays where the closed one stood), the lid thrown back behind it, the empty dark inside, the lock open.
obj truhe_offen 130x120 \
  -fill '#6e4220' -stroke '#3b2412' -strokewidth 3 -draw "roundrectangle 10,2 120,50 16,16" \
  -fill '#d4a93a' -stroke '#7a5a14' -strokewidth 2 -draw "rectangle 26,4 36,50" -draw "rectangle 94,4 104,50" \
  -fill '#1e120a' -stroke '#3b2412' -strokewidth 3 -draw "rectangle 6,48 124,66" \
  -fill '#7a4a22' -stroke '#3b2412' -strokewidth 3 -draw "rectangle 6,60 124,116" \
  -fill '#d4a93a' -stroke '#7a5a14' -strokewidth 2 -draw "rectangle 24,60 34,116" -draw "rectangle 96,60 106,116" \
  -draw "rectangle 56,62 74,80"

obj kerze 40x90 \
  -fill '#fff0b3' -draw "ellipse 20,16 12,18 0,360" -blur 0x3 \
  -fill '#ffb300' -draw "ellipse 20,18 5,11 0,360" \
  -fill '#fffbe6' -stroke '#d8cfa6' -strokewidth 1 -draw "rectangle 12,30 28,82" \
  -fill '#8d6e63' -stroke none -draw "ellipse 20,84 18,5 0,360"

# The candle blown out: the same candle (same size, so it stands where the burning one stood), a black wick
# and a thin curl of smoke.
obj kerze_aus 40x90 \
  -fill none -stroke '#9e9e9ec0' -strokewidth 2 -draw "path 'M 20,26 C 14,20 26,14 19,6'" -blur 0x1 \
  -stroke '#2b2b2b' -strokewidth 2 -draw "line 20,24 20,30" \
  -fill '#fffbe6' -stroke '#d8cfa6' -strokewidth 1 -draw "rectangle 12,30 28,82" \
  -fill '#8d6e63' -stroke none -draw "ellipse 20,84 18,5 0,360"

obj kristall 80x110 \
  -fill '#6fe3ff' -draw "ellipse 40,60 36,46 0,360" -channel A -evaluate multiply 0.45 +channel -blur 0x8 \
  -fill '#9ff3ff' -stroke '#1a7c93' -strokewidth 2 -draw "polygon 40,6 60,40 52,100 28,100 20,40" \
  -fill '#d8fbff' -stroke none -draw "polygon 40,10 46,40 40,96 34,40"

obj fledermaus 90x50 \
  -fill '#15161c' -draw "polygon 45,18 30,8 22,20 4,12 10,32 24,30 34,40 45,30 56,40 66,30 80,32 86,12 68,20 60,8" \
  -draw "circle 45,22 52,22" -fill '#ff5252' -draw "circle 42,20 43,20" -draw "circle 48,20 49,20"

obj inschrift 140x80 \
  -fill '#5d6478' -stroke '#2a2e3c' -strokewidth 3 -draw "roundrectangle 4,4 136,76 10,10" \
  -stroke '#9aa3bd' -strokewidth 2 -fill none \
  -draw "line 18,22 30,22" -draw "line 24,16 24,30" -draw "circle 48,22 54,22" -draw "line 66,16 78,30" \
  -draw "line 78,16 66,30" -draw "polyline 90,30 96,16 102,30" -draw "line 114,16 124,30" \
  -draw "line 18,52 40,52" -draw "circle 56,52 62,52" -draw "polyline 72,58 78,44 84,58 90,44" \
  -draw "line 104,44 104,60" -draw "line 112,52 124,52"

obj boot 170x70 \
  -fill '#8b5a2b' -stroke '#3b2412' -strokewidth 3 -draw "polygon 4,20 166,20 142,62 28,62" \
  -fill '#a8743f' -draw "polygon 12,20 158,20 154,30 16,30" \
  -stroke '#5b3a1e' -strokewidth 5 -draw "line 60,26 30,6" -draw "line 110,26 140,6"

obj stein 50x36 \
  -fill '#8d8f96' -stroke '#55575e' -strokewidth 2 -draw "ellipse 25,20 22,14 0,360" \
  -stroke none -fill '#b4b6bd' -draw "ellipse 19,14 8,4 0,360"

# The gate: an arch of grey stone blocks, a dark opening, the signs of the inscription on its keystone.
obj tor 130x160 \
  -fill '#5d6478' -stroke '#2a2e3c' -strokewidth 3 -draw "path 'M 6,156 L 6,62 A 59,58 0 0 1 124,62 L 124,156 Z'" \
  -fill '#0d0f14' -stroke '#2a2e3c' -draw "path 'M 30,156 L 30,72 A 35,36 0 0 1 100,72 L 100,156 Z'" \
  -stroke '#2a2e3c' -strokewidth 2 -draw "line 6,100 30,100" -draw "line 100,100 124,100" \
  -draw "line 6,130 30,130" -draw "line 100,130 124,130" \
  -stroke '#9aa3bd' -strokewidth 2 -fill none \
  -draw "line 50,14 60,14" -draw "line 55,9 55,21" -draw "circle 72,15 76,15" -draw "polyline 82,20 86,10 90,20"

# The signpost home.
obj heimweg 120x110 \
  -fill '#5b3a1e' -draw "rectangle 54,36 66,110" \
  -fill '#a8743f' -stroke '#5b3a1e' -strokewidth 3 -draw "polygon 4,12 100,12 116,28 100,44 4,44" \
  -stroke none -fill '#3b2412' -font "$font" -pointsize 16 -draw "text 14,34 'Heimweg'"

echo "Places and objects written."
