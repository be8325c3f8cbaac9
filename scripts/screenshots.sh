#!/usr/bin/env bash
# Regenerates the pictures of every screen in docs/screenshots, drawn by the
# program's own widgets on the offscreen platform.
#   scripts/screenshots.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target korvan_shots
QT_QPA_PLATFORM=offscreen "$build/tests/screenshots/korvan_shots" docs/screenshots
ls docs/screenshots
