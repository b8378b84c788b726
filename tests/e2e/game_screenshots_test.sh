#!/usr/bin/env bash
# The game as a new player sees it, in the real window under a virtual X display: the main menu,
# the gun shop, the map, a day level of each kind of land (the wood, the open hills, the lake shore,
# the snowfield), a night level through the goggles and the scope view, saved into SHOT_DIR and each
# checked to be a picture (not blank, not one flat colour); the lake's shore must show in front of
# the hunter. Each run may say on stderr only that it runs silent. The scope view, also on a phone's
# wide landscape screen, must show a round glass centred on the screen (ROUND_CHECK). Exit 77
# (skipped) where xvfb-run is missing.
# Usage: game_screenshots_test.sh TIMBERLINE PICTURE_CHECK SHOT_DIR ROUND_CHECK
set -uo pipefail
source "${BASH_SOURCE[0]%/*}/x_display.sh"
under_xvfb 1280x720 -- "$@"
bin="$2"
check="$3"
shot_dir="$4"
round_check="$5"
mkdir -p "$shot_dir"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Window pixels at 1280x720 (top-left origin): the HUD's start button on its 1024x728 design,
# the zoom button on the left and the goggles button on the right (src/level/, src/rig/).
cat > "$tmp/wait.script" << 'S'
wait 1.5
S
cat > "$tmp/hunt.script" << 'S'
wait 1
tap 640 610
wait 2
S
cat > "$tmp/goggles.script" << 'S'
wait 1
tap 640 610
wait 1.5
tap 1160 280
wait 1
S
cat > "$tmp/scope.script" << 'S'
wait 1
tap 640 610
wait 1.5
tap 125 450
wait 1.5
S
# The same at 844x390, a phone held sideways: start and zoom scaled from the same designs.
cat > "$tmp/scope_phone.script" << 'S'
wait 1
tap 422 330
wait 1.5
tap 82 250
wait 1.5
S

failed=0
shoot() {
  local name="$1" script="$2"
  shift 2
  rm -f "$shot_dir/$name.png"
  timeout 120 "$bin" --size "${shot_size:-1280x720}" --prefs "$tmp/$name.json" --script "$tmp/$script" \
    --screenshot "$shot_dir/$name.png" "$@" > "$tmp/$name.out" 2> "$tmp/$name.err"
  local code=$?
  if [ "$code" -ne 0 ]; then
    echo "FAIL $name: exit code $code"; cat "$tmp/$name.err"; failed=1; return
  fi
  # Nothing but the game's own line about a missing sound device (none at all with a sound card).
  if grep -v "running silent" "$tmp/$name.err" | grep -q .; then
    echo "FAIL $name: stderr holds more than the game's own line:"; cat "$tmp/$name.err"; failed=1
  fi
  [ -f "$shot_dir/$name.png" ] || { echo "FAIL $name: no screenshot written"; failed=1; }
}

shoot main_menu wait.script
shoot gun_shop wait.script --scene GunSelection
shoot map wait.script --scene LevelMap
# The meadow of "Level5" (wood), the hills of "Level4" (open land), "Level3" and the snowfield of "Level6".
shoot day_level hunt.script --mission stag:3
shoot plains_level hunt.script --mission wolf:1
shoot lake_level hunt.script --mission duck:1
shoot snow_level hunt.script --mission stag:1
shoot night_vision goggles.script --mission wolf:8
shoot scope_view scope.script --mission stag:3
shot_size=844x390 shoot scope_view_phone scope_phone.script --mission stag:3

# The strip of ground between the zoom button and the rifle, at the foot of the picture.
declare -A region=([lake_level]="=sand@250,650,700,715")
pictures=()
for name in main_menu gun_shop map day_level plains_level lake_level snow_level night_vision scope_view; do
  [ -f "$shot_dir/$name.png" ] && pictures+=("$shot_dir/$name.png${region[$name]:-}")
done
[ ${#pictures[@]} -gt 0 ] && { "$check" "${pictures[@]}" || failed=1; }
scopes=()
for name in scope_view scope_view_phone; do
  [ -f "$shot_dir/$name.png" ] && scopes+=("$shot_dir/$name.png")
done
[ ${#scopes[@]} -gt 0 ] && { "$round_check" "${scopes[@]}" || failed=1; }
[ "$failed" -eq 0 ] && echo "ok: screenshots in $shot_dir"
exit "$failed"
