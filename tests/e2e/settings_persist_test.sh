#!/usr/bin/env bash
# Settings changed through the menu's settings screen are in the file after the run, and the next
# run plays by them: left-handed, its fire button is bottom left. A bad value in the file is named
# on stderr and only it falls back.
set -euo pipefail
bin="$1"
dir="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $1"; [ -f "$tmp/err" ] && cat "$tmp/err"; exit 1; }

run() {  # run NAME ARGS…
  local name="$1"; shift
  "$bin" --headless --prefs "$tmp/prefs.json" "$@" 2> "$tmp/err" || fail "$name exited $?"
}

run "right-handed hunt" --mission wolf:1 --script "$dir/right_handed_fire.script"
[ ! -e "$tmp/settings.toml" ] || fail "a run that changed nothing wrote settings"

run "menu" --script "$dir/change_through_menu.script"
[ -f "$tmp/settings.toml" ] || fail "no settings.toml beside the save after the change"
grep -qx 'left_handed = true' "$tmp/settings.toml" || fail "left_handed not saved: $(cat "$tmp/settings.toml")"
grep -qx 'sensitivity = 1.1' "$tmp/settings.toml" || fail "sensitivity not saved: $(cat "$tmp/settings.toml")"
ls "$tmp" | grep -q 'settings.toml.tmp' && fail "a temp file was left beside the settings"

run "left-handed hunt" --mission wolf:1 --script "$dir/left_handed_fire.script"

# One bad value: named on stderr, the others still hold (the fire button stays on the left).
sed -i 's/^sensitivity = .*/sensitivity = "quick"/' "$tmp/settings.toml"
run "left-handed hunt, bad sensitivity" --mission wolf:1 --script "$dir/left_handed_fire.script"
grep -q 'look.sensitivity: "quick" is not a number, so it stays 1.0' "$tmp/err" || fail "the bad value was not named"
[ "$(grep -c 'settings:' "$tmp/err")" -eq 1 ] || fail "expected one settings line"

# --config puts the file where it says, and the save's folder gets none.
rm "$tmp/settings.toml"
run "menu, --config" --config "$tmp/elsewhere/mine.toml" --script "$dir/change_through_menu.script"
[ -f "$tmp/elsewhere/mine.toml" ] || fail "--config did not place the file"
[ ! -e "$tmp/settings.toml" ] || fail "--config still wrote beside the save"
echo "ok settings persist"
