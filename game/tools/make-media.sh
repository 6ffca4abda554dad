#!/usr/bin/env bash
# Makes the demo game's sounds, music and video with sox and ffmpeg (bash scripts/install-deps --authoring):
#   data/sound/*.wav                 short effects for clicks (16-bit mono WAV, "play")
#   data/Hintergrundmusik/*.mp3      two background loops, named in the places' "Hintergrundmusik" entries
#   data/video/kristall.avi          the crystal awakening, played with "plvi" (MPEG-4 video, MP3 sound)
# Run from anywhere: bash game/tools/make-media.sh. data/skript.txt names these files and is edited by hand.
# Everything is kept small (low sample rates and bit rates, short loops): the files are committed, and the
# formats are ones that GStreamer's base, good and libav plugins play.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in sox ffmpeg; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (bash scripts/install-deps --authoring)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p data/sound data/Hintergrundmusik data/video

RATE=22050

# note NAME SECONDS PITCH...: one plucked note (or chord) into $work/NAME.wav.
note() {
  local name=$1 length=$2
  shift 2
  local voices=()
  for pitch in "$@"; do voices+=(pluck "$pitch"); done
  sox -n -r "$RATE" -c 1 -b 16 "$work/$name.wav" synth "$length" "${voices[@]}" fade 0 "$length" 0.25 gain -6
}

# pad NAME SECONDS PITCH...: a soft sustained chord, faded in and out so that the loop joins without a click.
pad() {
  local name=$1 length=$2
  shift 2
  local voices=()
  for pitch in "$@"; do voices+=(sine "$pitch"); done
  sox -n -r "$RATE" -c 1 -b 16 "$work/$name.wav" synth "$length" "${voices[@]}" fade q 1 "$length" 1 gain -22
}

# to_mp3 WAV OUT: mono MP3 at a low bit rate; the ID3 tag and the encoder's padding are left out so the
# loop restarts as close to its beginning as the format allows.
to_mp3() {
  ffmpeg -loglevel error -y -i "$1" -ac 1 -ar "$RATE" -codec:a libmp3lame -b:a 32k -write_xing 0 \
    -id3v2_version 0 "$2"
}

# ---- sound effects -----------------------------------------------------------------------------------------
# Picking the mushroom: a short rising blip.
sox -n -r 11025 -c 1 -b 16 data/sound/pilz.wav synth 0.18 sine 500-1100 fade 0 0.18 0.08 gain -4
# The stone hitting the water: filtered noise with a falling tone.
sox -n -r 11025 -c 1 -b 16 "$work/splash-noise.wav" synth 0.45 brownnoise fade 0 0.45 0.35 gain -3
sox -n -r 11025 -c 1 -b 16 "$work/splash-tone.wav" synth 0.45 sine 900-200 fade 0 0.45 0.4 gain -10
sox -m "$work/splash-noise.wav" "$work/splash-tone.wav" -b 16 data/sound/platsch.wav
# The chest lid: a low creak.
sox -n -r 11025 -c 1 -b 16 data/sound/truhe.wav synth 0.5 sawtooth 90-140 tremolo 18 80 lowpass 1200 \
  fade 0 0.5 0.15 gain -8

# ---- background music: 8-second loops -------------------------------------------------------------------
# Wald: a calm arpeggio in C major over a held chord (the clearing and the lake).
i=0
for pitch in C4 E4 G4 C5 A3 C4 E4 A4 F3 A3 C4 F4 G3 B3 D4 G4; do
  note "wald-$i" 0.5 "$pitch"
  i=$((i + 1))
done
sox $(for n in $(seq 0 15); do echo "$work/wald-$n.wav"; done) "$work/wald-melody.wav"
pad wald-pad 8 C3 G3
sox -m "$work/wald-melody.wav" "$work/wald-pad.wav" "$work/wald.wav" trim 0 8 norm -4
to_mp3 "$work/wald.wav" data/Hintergrundmusik/Wald.mp3

# Höhle: a dark drone in A minor with slow drips (the cave).
pad hoehle-pad 8 A2 E3 C3
for n in 0 1 2 3; do note "drip-$n" 2 "E6"; done
sox -n -r "$RATE" -c 1 -b 16 "$work/silence.wav" trim 0 0.7
sox "$work/silence.wav" "$work/drip-0.wav" "$work/drip-1.wav" "$work/drip-2.wav" "$work/drip-3.wav" \
  "$work/hoehle-drips.wav" trim 0 8 gain -8
sox -m "$work/hoehle-pad.wav" "$work/hoehle-drips.wav" "$work/hoehle.wav" trim 0 8 norm -4
to_mp3 "$work/hoehle.wav" data/Hintergrundmusik/Hoehle.mp3

# ---- video: 4 seconds, 320 x 240, 12 frames a second --------------------------------------------------------
# A violet glow that grows from the centre; the corners stay the plain violet #3C1E78, so that a test can tell
# the video from the place beneath it.
glow='exp(-((X-160)*(X-160)+(Y-120)*(Y-120))/(2*(8+12*T)*(8+12*T)))'
sox -n -r "$RATE" -c 1 -b 16 "$work/chime.wav" synth 4 pluck A5 pluck E6 fade 0 4 2 gain -10
ffmpeg -loglevel error -y -f lavfi -i "color=c=black:s=320x240:r=12:d=4,format=yuv420p" -i "$work/chime.wav" \
  -vf "geq=r='clip(60+195*$glow,0,255)':g='clip(30+210*$glow,0,255)':b='clip(120+135*$glow,0,255)',format=yuv420p" \
  -codec:v mpeg4 -q:v 6 -codec:a libmp3lame -b:a 32k -ac 1 -shortest data/video/kristall.avi

ls -l data/sound data/Hintergrundmusik data/video
