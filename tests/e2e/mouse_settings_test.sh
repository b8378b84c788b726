#!/usr/bin/env bash
# The settings screen in the real window with real X mouse events: the menu's gear, the
# left-handed switch and back; the file beside the save holds the change after the run, and the
# game is back on the menu. Exit 77 (skipped) where xvfb-run or xdotool is missing.
# Usage: mouse_settings_test.sh TIMBERLINE
set -uo pipefail

# Window pixels (1024x768, top-left origin): the gear (72 pixels, 16 in from the top-right
# corner), row 2 of the settings' left column (its switch at 310-480, 212-256 on the 1024x768
# design, src/frontend/settings_screen.hpp) and back (20, 688, 156, 65).
gear_x=972
gear_y=52
switch_x=395
switch_y=234
back_x=98
back_y=720
run_seconds=14

source "${BASH_SOURCE[0]%/*}/x_display.sh"
under_xvfb 1280x800 xdotool -- "$@"
bin="$2"

scratch_for_game
fail() {
  echo "FAIL: $1"
  echo "--- game stderr"; cat "$tmp/err" 2> /dev/null
  [ -f "$tmp/settings.toml" ] && { echo "--- settings.toml"; cat "$tmp/settings.toml"; }
  exit 1
}

"$bin" --prefs "$tmp/prefs.json" --seconds "$run_seconds" --report "$tmp/report.json" > "$tmp/out" 2> "$tmp/err" &
game=$!
find_game_window

sleep 3
click "$gear_x" "$gear_y" || fail "xdotool could not click the gear"
sleep 2
click "$switch_x" "$switch_y" || fail "xdotool could not click the left-handed switch"
sleep 1
click "$back_x" "$back_y" || fail "xdotool could not click back"
wait "$game"
code=$?
game=""
[ "$code" -eq 0 ] || fail "the game exited $code"
grep -qx 'left_handed = true' "$tmp/settings.toml" 2> /dev/null || fail "the switch did not reach settings.toml"
python3 - "$tmp/report.json" << 'PY' || fail "the run did not end on the menu"
import json, sys
sys.exit(0 if json.load(open(sys.argv[1]))["scene"] == "Newmenu" else 1)
PY
echo "ok settings through the mouse"
