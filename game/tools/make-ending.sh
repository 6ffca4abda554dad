#!/usr/bin/env bash
# Draws the demo game's ending with ImageMagick (convert, version 6 or 7):
#   data/bilder/05.jpg          the heart of the forest, the last place, behind the stone gate of the cave
#   data/aktionen/tor.png       the stone gate in the cave, carved with the signs of the inscription
#   data/aktionen/heimweg.png   the signpost home, which ends the game
# Run from anywhere: bash game/tools/make-ending.sh. data/skript.txt is edited by hand and names these files.
# Like make-places.sh, the place picture is drawn for the place area of 640 x 480 design pixels.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v convert >/dev/null || { echo "ImageMagick (convert) is missing" >&2; exit 1; }

W=640
H=480
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p data/bilder data/aktionen

# lights X0 X1 Y0 Y1 N SEED: N small glowing points (fireflies) scattered over a box.
lights() {
  local x0=$1 x1=$2 y0=$3 y1=$4 n=$5 seed=$6 i x y
  RANDOM=$seed
  for ((i = 0; i < n; i++)); do
    x=$((x0 + RANDOM % (x1 - x0))) y=$((y0 + RANDOM % (y1 - y0)))
    echo "fill #fff7b0 circle $x,$y $((x + 2)),$y"
  done
}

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
  lights 40 600 40 380 70 21
} > "$work/05.mvg"
convert -size ${W}x300 gradient:'#2b2350'-'#c77d5a' \( -size ${W}x180 gradient:'#3f6e3a'-'#1c3a1f' \) -append \
  -draw "$(cat "$work/05.mvg")" \
  \( -size ${W}x${H} xc:none -fill '#fff1a8' -draw "circle 320,120 320,200" \
     -channel A -evaluate multiply 0.35 +channel -blur 0x30 \) -composite \
  \( -size ${W}x${H} xc:none -fill '#9ff3ff' -draw "ellipse 320,430 220,40 0,360" \
     -channel A -evaluate multiply 0.30 +channel -blur 0x20 \) -composite \
  -quality 88 data/bilder/05.jpg

obj() { local name=$1 size=$2; shift 2; convert -size "$size" xc:none "$@" "data/aktionen/$name.png"; }
font=DejaVu-Sans-Bold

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

echo "The ending written."
