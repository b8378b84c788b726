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
