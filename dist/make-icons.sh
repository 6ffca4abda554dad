#!/usr/bin/env bash
# Makes the program's icon in the usual sizes (dist/icons/<size>/org.fabelkraft.Fabelkraft.png) from the
# scalable one beside them. The PNGs are committed, so building needs no SVG renderer; after a change of the
# SVG run this again (rsvg-convert: bash scripts/install-deps --authoring).
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 22 24 32 48 64 128 256 512; do
    mkdir -p "$size"
    rsvg-convert -w "$size" -h "$size" org.fabelkraft.Fabelkraft.svg -o "$size/org.fabelkraft.Fabelkraft.png"
done
