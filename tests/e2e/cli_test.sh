#!/usr/bin/env bash
# The command line as a user meets it: help, version, and errors that name what is wrong.
set -uo pipefail
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0

# check NAME EXPECTED_EXIT TEXT_IN_OUTPUT -- ARGS…
check() {
  local name="$1" expected="$2" text="$3"
  shift 4
  "$bin" "$@" > "$tmp/out" 2>&1
  local code=$?
  if [ "$code" -ne "$expected" ]; then
    echo "FAIL $name: exit $code, expected $expected"; cat "$tmp/out"; failures=$((failures + 1)); return
  fi
  if [ -n "$text" ] && ! grep -qF -- "$text" "$tmp/out"; then
    echo "FAIL $name: output does not mention \"$text\""; cat "$tmp/out"; failures=$((failures + 1)); return
  fi
  echo "ok $name"
}

printf 'wait 0.1\nexpect scene=Newmenu\n' > "$tmp/good.script"
printf 'wait 0.1\n\n# a comment\ntap 10\n' > "$tmp/malformed.script"
printf 'wait 0.1\nexpect scene=Level3\n' > "$tmp/expect.script"
printf 'frobnicate 1 2\n' > "$tmp/unknown.script"
printf 'wait 0.1\nexpect pref.Gun=99999999999999999999\n' > "$tmp/pref-out-of-range.script"
printf 'wait 0.1\nexpect pref.Earnings=6e2\n' > "$tmp/pref-exponent.script"
printf 'wait 0.1\nexpect match.firecount=1\nwait nan\n' > "$tmp/nan-seconds.script"
printf 'wait 0.1\nexpect match.missionfailed=1\n' > "$tmp/wrong-kind.script"

check help 0 "--headless" -- --help
check version 0 "timberline 0." -- --version
check unknown-flag 2 "--bogus" -- --bogus
check bad-size 2 "--size" -- --headless --size 12 --prefs "$tmp/p.json"
check bad-fps 2 "--fps" -- --headless --fps 0 --prefs "$tmp/p.json"
check bad-fps-text 2 "--fps" -- --headless --fps fast --prefs "$tmp/p.json"
check frames-and-seconds 2 "--frames" -- --headless --frames 3 --seconds 1 --prefs "$tmp/p.json"
check unknown-scene 2 "Nowhere" -- --headless --scene Nowhere --prefs "$tmp/p.json"
check bad-mission 2 "ANIMAL:N" -- --headless --mission wolf:9 --prefs "$tmp/p.json"
check bad-mission-animal 2 "--mission" -- --headless --mission bear:1 --prefs "$tmp/p.json"
check missing-script 2 "--script" -- --headless --script "$tmp/none.script" --prefs "$tmp/p.json"
check malformed-line 2 "line 4" -- --headless --script "$tmp/malformed.script" --prefs "$tmp/p.json"
check unknown-command 2 "line 1" -- --headless --script "$tmp/unknown.script" --prefs "$tmp/p.json"
# Numbers are read once, when the script loads: a value out of range, in the wrong form or not finite
# stops the run before it starts, naming the line and what is wrong.
check pref-out-of-range 2 "line 2: expect pref.Gun needs a whole number from -2147483648 to 2147483647" -- \
  --headless --script "$tmp/pref-out-of-range.script" --prefs "$tmp/p.json"
check pref-exponent 2 "line 2: expect pref.Earnings needs a whole number, got '6e2'" -- \
  --headless --script "$tmp/pref-exponent.script" --prefs "$tmp/p.json"
check nan-seconds 2 "line 3: 'nan' is not a finite number" -- \
  --headless --script "$tmp/nan-seconds.script" --prefs "$tmp/p.json"
check wrong-kind 2 "line 2: expect match.missionfailed=1: match.missionfailed holds a yes/no value" -- \
  --headless --script "$tmp/wrong-kind.script" --prefs "$tmp/p.json"
# Numbers are decimal and refused, not clamped, beyond their range; the save path must name a file.
printf 'wait 1e18\n' > "$tmp/endless-wait.script"
printf 'tap 0x10 20\n' > "$tmp/hex-tap.script"
check fps-hex 2 "--fps: expected a whole number from 1 to 1000, got \"0x10\"" -- --headless --fps 0x10 --prefs "$tmp/p.json"
check seed-too-big 2 "--seed: expected a whole number from 0 to 18446744073709551615" -- \
  --headless --seed 99999999999999999999 --prefs "$tmp/p.json"
check frames-too-many 2 "--frames: expected a whole number from 0 to 1000000000" -- \
  --headless --frames 1000000001 --prefs "$tmp/p.json"
check seconds-hex 2 "--seconds" -- --headless --seconds 0x10 --prefs "$tmp/p.json"
check endless-wait 2 "line 1: '1e18' is out of range: seconds run from 0 to 1000000" -- \
  --headless --script "$tmp/endless-wait.script" --prefs "$tmp/p.json"
check hex-tap 2 "line 1: '0x10' is not a number" -- --headless --script "$tmp/hex-tap.script" --prefs "$tmp/p.json"
check prefs-empty 2 "--prefs: expected the path of the save file" -- --headless --prefs ""
check prefs-folder-slash 2 "--prefs: \"$tmp/newdir/\" names a folder" -- --headless --prefs "$tmp/newdir/"
if [ -e "$tmp/newdir" ]; then echo "FAIL prefs-folder-slash: the folder was created"; failures=$((failures + 1)); fi
mkdir -p "$tmp/olddir"
check prefs-existing-folder 2 "--prefs: \"$tmp/olddir\" is a folder" -- --headless --prefs "$tmp/olddir"
if [ -n "$(ls -A "$tmp/olddir")" ]; then echo "FAIL prefs-existing-folder: something was written in the folder"; failures=$((failures + 1)); fi
check config-empty 2 "--config: expected the path of the settings file" -- --headless --config ""
check config-folder-slash 2 "--config: \"$tmp/cfgdir/\" names a folder" -- --headless --config "$tmp/cfgdir/"
check config-existing-folder 2 "--config: \"$tmp/olddir\" is a folder" -- --headless --config "$tmp/olddir" \
  --prefs "$tmp/p.json"
printf '[look]\nsensitivity = "fast"\n' > "$tmp/bad.toml"
check config-bad-value 0 "look.sensitivity: \"fast\" is not a number, so it stays 1.0" -- --headless \
  --config "$tmp/bad.toml" --prefs "$tmp/p.json"
# Headless with neither --prefs nor --config reads and writes no settings file at all.
mkdir -p "$tmp/home"
HOME="$tmp/home" XDG_CONFIG_HOME="" XDG_DATA_HOME="$tmp/data" "$bin" --headless --frames 2 > /dev/null 2>&1
if [ -e "$tmp/home/.config" ]; then echo "FAIL headless-config: a settings file was made"; failures=$((failures + 1)); fi

check failed-expect 3 "expected Level3, got Newmenu" -- --headless --script "$tmp/expect.script" --prefs "$tmp/p.json"
check good-script 0 "" -- --headless --script "$tmp/good.script" --prefs "$tmp/p.json"
check report-to-stdout 0 "\"scene\": \"Newmenu\"" -- --headless --seconds 1 --report - --prefs "$tmp/p.json"

"$bin" --headless --seconds 1 --report - --prefs "$tmp/p.json" 2>/dev/null | python3 -m json.tool > /dev/null \
  || { echo "FAIL report-json: stdout report is not JSON"; failures=$((failures + 1)); }

# A damaged save is moved aside and reported; the game still starts, from the defaults.
mkdir -p "$tmp/bad"
printf '{"Earnings": 12' > "$tmp/bad/prefs.json"
check damaged-save 0 "prefs.json.bad-" -- --headless --seconds 0.1 --prefs "$tmp/bad/prefs.json"
if ! ls "$tmp/bad"/prefs.json.bad-* > /dev/null 2>&1 || [ "$(cat "$tmp/bad"/prefs.json.bad-*)" != '{"Earnings": 12' ]; then
  echo "FAIL damaged-save: the damaged file was not kept beside the new one"; failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then echo "$failures command-line checks failed"; exit 1; fi
echo "all command-line checks passed"
