#!/usr/bin/env bash
# A run in the real window under a virtual X display, played with real X mouse events (xdotool)
# and recorded, then played back headless and in a window at 4x: both end in the state the
# window run ended in (the replay says so by its state hash) with the same report, but for the
# log's lines about the window's driver and sound. The window also kept the run in its replay folder.
# Exit 77 (skipped) where xvfb-run or xdotool is missing.
# With TIMBERLINE_KEEP_REPLAY=FILE the window run's recording is kept there (stored_replay.sh).
# Usage: replay_window_test.sh TIMBERLINE [SCREENSHOT_DIR]
set -uo pipefail

# The HUD's start button (W/2-100, H-180, 200, 75) on its 1024x728 design, scaled to 768 rows,
# and the fire button at the bottom right (src/level/mission_hud.cpp, src/rig/weapon_button.cpp).
start_x=512
start_y=617
fire_x=904
fire_y=648
run_seconds=9

source "${BASH_SOURCE[0]%/*}/x_display.sh"
under_xvfb 1280x800 xdotool -- "$@"
bin="$2"
shot_dir="${3:-}"

scratch_for_game
fail() {
  echo "FAIL: $1"
  for f in err replay.err window.err; do [ -f "$tmp/$f" ] && { echo "--- $f"; cat "$tmp/$f"; }; done
  exit 1
}
export XDG_STATE_HOME="$tmp/state"
# The report without its log: the window logs its driver and sound device, a headless run does not.
state_of() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); d.pop('log'); print(json.dumps(d, indent=1))" "$1"; }

"$bin" --prefs "$tmp/prefs.json" --mission wolf:3 --record "$tmp/run.tlreplay" --seconds "$run_seconds" \
  --report "$tmp/live.json" > /dev/null 2> "$tmp/err" &
game=$!
find_game_window
sleep 2
click "$start_x" "$start_y" || fail "xdotool could not press start"
sleep 1.5
# A drag to turn the view, then a shot.
xdotool mousemove --window "$window" 400 300 mousedown 1
for i in $(seq 1 12); do xdotool mousemove --window "$window" $((400 + i * 11)) $((300 + i * 3)); sleep 0.03; done
xdotool mouseup 1
sleep 0.3
click "$fire_x" "$fire_y" || fail "xdotool could not fire"
wait "$game" || fail "the window run exited $?"
game=""
[ -s "$tmp/run.tlreplay" ] || fail "the window run recorded nothing"
ls "$tmp/state/timberline/replays/"*-Level1.tlreplay > /dev/null 2>&1 || fail "the window kept no replay in its folder"
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if d['view']['yaw'] > 5 and d['prefs'].get('Shoot') == 1 else 1)" \
  "$tmp/live.json" || fail "the drag and the shot did not reach the game: $(cat "$tmp/live.json")"

"$bin" --headless --replay "$tmp/run.tlreplay" --report "$tmp/headless.json" 2> "$tmp/replay.err" || fail "the headless replay exited $?"
grep -q "ended where the run ended" "$tmp/replay.err" || fail "the headless replay ended elsewhere"
diff <(state_of "$tmp/live.json") <(state_of "$tmp/headless.json") || fail "the headless replay's report differs from the window run's"

shot="$tmp/replay.png"
[ -n "$shot_dir" ] && mkdir -p "$shot_dir" && shot="$shot_dir/replay_window.png"
"$bin" --replay "$tmp/run.tlreplay" --replay-speed 4 --report "$tmp/window.json" --screenshot "$shot" \
  2> "$tmp/window.err" || fail "the window replay exited $?"
grep -q "ended where the run ended" "$tmp/window.err" || fail "the window replay ended elsewhere"
diff <(state_of "$tmp/headless.json") <(state_of "$tmp/window.json") || fail "the window replay's report differs"
[ -n "${TIMBERLINE_KEEP_REPLAY:-}" ] && cp "$tmp/run.tlreplay" "$TIMBERLINE_KEEP_REPLAY"
echo "ok: a window run with real mouse input replays to the same state headless and in a window"
