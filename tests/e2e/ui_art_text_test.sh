#!/usr/bin/env bash
# The words on the UI pictures sit where their SVG puts them: rsvg-convert, which rasterizes them,
# ignores dominant-baseline and alignment-baseline and sets the text on its plain baseline, so a
# label "centred" that way shows up a third of its height too high. Each <text> gives its baseline
# in y instead (the middle of a line is about 0.36 of the font size above it).
# Usage: ui_art_text_test.sh ASSETS_UI_DIR
set -uo pipefail
dir="$1"
found="$(grep -l -E 'dominant-baseline|alignment-baseline' "$dir"/*.svg)"
if [ -n "$found" ]; then
  echo "FAIL: these pictures place text by a baseline keyword the rasterizer ignores:"
  echo "$found"
  exit 1
fi
echo "ok: every UI picture sets its text on an explicit baseline"
