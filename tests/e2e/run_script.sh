#!/usr/bin/env bash
# Runs one playthrough script headless and checks its exit code.
# Header lines of the script configure the run:
#   # args: FLAGS…        extra command-line flags (for example --mission wolf:3)
#   # prefs: {JSON}       the preference file the run starts from
#   # exit: N             the exit code the run must end with (default 0)
#   # stderr: TEXT        a text the error output must contain
#   # report: TEXT        a text the report must contain (one line each; every one is checked)
#   # absent: TEXT        a text the report must not contain (likewise)
set -euo pipefail
bin="$1"
script="$2"

header() { sed -n "s/^# $1: //p" "$script" | head -1; }
args="$(header args)"
prefs="$(header prefs)"
expected_exit="$(header exit)"
expected_exit="${expected_exit:-0}"
expected_stderr="$(header stderr)"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
[ -n "$prefs" ] && printf '%s\n' "$prefs" > "$tmp/prefs.json"

set +e
# shellcheck disable=SC2086  # the args header is a list of flags
"$bin" --headless --prefs "$tmp/prefs.json" --script "$script" --report "$tmp/report.json" $args \
  > "$tmp/stdout" 2> "$tmp/stderr"
code=$?
set -e

fail() {
  echo "FAIL $(basename "$script"): $1"
  echo "--- stderr"; cat "$tmp/stderr"
  [ -f "$tmp/report.json" ] && { echo "--- report"; cat "$tmp/report.json"; }
  exit 1
}
[ "$code" -eq "$expected_exit" ] || fail "exit code $code, expected $expected_exit"
if [ -n "$expected_stderr" ] && ! grep -qF -- "$expected_stderr" "$tmp/stderr"; then
  fail "stderr does not mention \"$expected_stderr\""
fi
if [ "$expected_exit" -eq 0 ] || [ "$expected_exit" -eq 3 ]; then
  python3 -m json.tool "$tmp/report.json" > /dev/null || fail "the report is not valid JSON"
fi
while IFS= read -r text; do
  grep -qF -- "$text" "$tmp/report.json" || fail "the report does not mention \"$text\""
done < <(sed -n 's/^# report: //p' "$script")
while IFS= read -r text; do
  ! grep -qF -- "$text" "$tmp/report.json" || fail "the report mentions \"$text\""
done < <(sed -n 's/^# absent: //p' "$script")
echo "ok $(basename "$script")"
