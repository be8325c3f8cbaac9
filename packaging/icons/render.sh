#!/usr/bin/env bash
# Renders the application icon's PNG sizes for the hicolor theme from the one
# drawing, org.korvan.Korvan.svg.  Run it after changing the drawing and
# commit the pictures (needs rsvg-convert, package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" org.korvan.Korvan.svg -o "hicolor/${size}x${size}/apps/org.korvan.Korvan.png"
done
