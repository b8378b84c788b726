#!/usr/bin/env bash
# The real window under a virtual X display, played with real X mouse events: the menu's play
# button, the carousel's hunt button on the stag, the stag's level 1, the mission's start button,
# and the countdown runs; the game's own report shows where it got to.
# Exit 77 (skipped) where xvfb-run or xdotool is missing.
# Usage: mouse_playthrough_test.sh TIMBERLINE [SCREENSHOT_DIR]
set -uo pipefail

# Window pixels (1024x768, top-left origin) of the buttons to press.
# All on the screens' 1024x768 design (src/frontend/): play (W-342, H/2+40, 342, 119), the
# carousel's hunt (W-280, H-80, 200, 62) and level 1 of a list (80, 264, 120, 120).
play_x=853
play_y=483
hunt_x=844
hunt_y=719
level_x=140
level_y=324
# The HUD's start button: (W/2-100, H-180, 200, 75) on its 1024x728 design, scaled to 768 rows
# (src/level/mission_hud.cpp): centre (512, 585.5 * 768 / 728).
start_x=512
start_y=617
# The run ends by itself this long after its first frame; the mission allows 23 s from the start press.
run_seconds=26

source "${BASH_SOURCE[0]%/*}/x_display.sh"
under_xvfb 1280x800 xdotool -- "$@"
bin="$2"
shot_dir="${3:-}"

scratch_for_game
fail() {
  echo "FAIL: $1"
  echo "--- game stderr"; cat "$tmp/err" 2> /dev/null
  [ -f "$tmp/report.json" ] && { echo "--- report"; cat "$tmp/report.json"; }
  exit 1
}
step() { echo "$(date +%T.%N | cut -c1-12) $1"; }

shot="$tmp/last.png"
[ -n "$shot_dir" ] && mkdir -p "$shot_dir" && shot="$shot_dir/mouse_playthrough.png"

step "starting the game for ${run_seconds} s"
"$bin" --prefs "$tmp/prefs.json" --seconds "$run_seconds" --report "$tmp/report.json" --screenshot "$shot" \
  > "$tmp/out" 2> "$tmp/err" &
game=$!

find_game_window
step "window $window is up"


# Each screen leaves a second or so after its click; the waits are for a machine busy with other work.
sleep 3
step "pressing play at $play_x,$play_y"
click "$play_x" "$play_y" || fail "xdotool could not click play"
sleep 3
step "pressing hunt at $hunt_x,$hunt_y"
click "$hunt_x" "$hunt_y" || fail "xdotool could not click hunt"
sleep 3
step "pressing level 1 at $level_x,$level_y"
click "$level_x" "$level_y" || fail "xdotool could not click level 1"
sleep 3
step "pressing the start button at $start_x,$start_y"
click "$start_x" "$start_y" || fail "xdotool could not click the start button"

# The game ends by itself; allow a slow machine plenty of time.
for _ in $(seq 1 120); do
  kill -0 "$game" 2> /dev/null || break
  sleep 0.5
done
kill -0 "$game" 2> /dev/null && fail "the game did not end by itself after --seconds $run_seconds"
wait "$game"
code=$?
game=""
step "the game ended with exit code $code"
[ "$code" -eq 0 ] || fail "exit code $code"
[ -f "$tmp/report.json" ] || fail "no report was written"
[ -s "$shot" ] || fail "no screenshot was written"

python3 - "$tmp/report.json" << 'EOF' || fail "the report does not show the mission's countdown running"
import json, sys
report = json.load(open(sys.argv[1]))
match = report["match"]
problems = []
if report["scene"] != "Level6":
    problems.append(f'scene is {report["scene"]!r}, expected the first stag mission\'s "Level6" (was Hunt pressed?)')
elif "timeCount" not in match:
    problems.append("the level's report has no timeCount")
else:
    if match["gameover"]:
        problems.append("gameover is true: the start button was not pressed, or the run already ended")
    if match["missionfailed"]:
        problems.append("missionfailed is true")
    if not 0 < match["timeCount"] < match["time_Limit"]:
        problems.append(f'timeCount {match["timeCount"]} is not below time_Limit {match["time_Limit"]} and above 0')
for p in problems:
    print("  " + p)
print(f'report: scene {report["scene"]}, frame {report["frame"]}, gameover {match.get("gameover")}, '
      f'timeCount {match.get("timeCount")} of {match.get("time_Limit")}')
sys.exit(1 if problems else 0)
EOF
echo "ok: menu -> Hunt -> start -> countdown running, by real mouse clicks; screenshot $shot"
