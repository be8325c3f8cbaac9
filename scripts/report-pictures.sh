#!/usr/bin/env bash
# Regenerates docs/screenshots/A_Rep2Form.png and D_Rep2Form.png, the two
# report sheets as they stand at program start, and A_Rep2Form-widest.png and
# D_Rep2Form-widest.png, the same filled with the widest values and a long
# project name; written as PDF files by the program's own sheet code and
# turned into PNG pages with pdftoppm.
#
#   scripts/report-pictures.sh            build in $BUILD_DIR (default: a
#                                         folder under /tmp), then draw
#   BUILD_DIR=/work/build-reports scripts/report-pictures.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-${TMPDIR:-/tmp}/korvan-report-pictures}"
out="$root/docs/screenshots"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DKORVAN_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" --target korvan_report_pdfs

pdfs="$(mktemp -d)"
trap 'rm -rf "$pdfs"' EXIT
QT_QPA_PLATFORM=offscreen "$build/tests/reports/korvan_report_pdfs" "$pdfs"

mkdir -p "$out"
for sheet in A_Rep2Form D_Rep2Form A_Rep2Form-widest D_Rep2Form-widest; do
  pdftoppm -r 100 -png -singlefile "$pdfs/$sheet.pdf" "$out/$sheet"
  echo "$out/$sheet.png"
done
