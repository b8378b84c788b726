#!/usr/bin/env bash
# A long scripted run's report against the hash stored in the repository, so any change to what a
# run does shows, even one the script's expect lines do not look at. The script's header lines
# (args, prefs) set the run up as in run_script.sh; the seed is fixed.
#
#   report_hash.sh BIN SCRIPT HASHFILE
#
# When behaviour changes on purpose, refresh the stored hash with
#   TIMBERLINE_UPDATE_REPORT_HASH=1 ctest --test-dir build -R e2e_report_hash
# and commit the hash file with the change.
set -euo pipefail
bin="$1"
script="$2"
hashfile="$3"

header() { sed -n "s/^# $1: //p" "$script" | head -1; }
args="$(header args)"
prefs="$(header prefs)"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
[ -n "$prefs" ] && printf '%s\n' "$prefs" > "$tmp/prefs.json"

set +e
# shellcheck disable=SC2086  # the args header is a list of flags
"$bin" --headless --seed 7 --prefs "$tmp/prefs.json" --script "$script" --report "$tmp/report.json" $args \
  > "$tmp/stdout" 2> "$tmp/stderr"
code=$?
set -e
if [ "$code" -ne 0 ]; then
  echo "FAIL $(basename "$script"): exit $code"; cat "$tmp/stderr"; exit 1
fi

# The report holds nothing that varies between runs but the temporary folder, which only a log
# line about the save file could name.
sed "s|$tmp|<tmp>|g" "$tmp/report.json" > "$tmp/normalized.json"
actual="$(sha256sum "$tmp/normalized.json" | cut -d' ' -f1)"

if [ "${TIMBERLINE_UPDATE_REPORT_HASH:-0}" = 1 ]; then
  printf '%s  %s\n' "$actual" "$(basename "$script")" > "$hashfile"
  echo "updated $hashfile: $actual"
  exit 0
fi

expected="$(cut -d' ' -f1 "$hashfile" 2>/dev/null || true)"
if [ "$actual" != "$expected" ]; then
  echo "FAIL $(basename "$script"): the report's hash is $actual, the stored one (${hashfile}) is ${expected:-missing}."
  echo "The run now does something else. If that is on purpose, refresh the stored hash with"
  echo "  TIMBERLINE_UPDATE_REPORT_HASH=1 ctest --test-dir build -R e2e_report_hash"
  echo "and commit $(basename "$hashfile") with the change. The report of this run:"
  cat "$tmp/normalized.json"
  exit 1
fi
echo "ok $(basename "$script"): report hash $actual"
