#!/usr/bin/env bash
# The same script and seed must give byte-identical reports, for every playthrough script that passes.
set -euo pipefail
bin="$1"
dir="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
checked=0
for script in "$dir"/*.script; do
  exit_header="$(sed -n 's/^# exit: //p' "$script" | head -1)"
  [ "${exit_header:-0}" = 0 ] || continue
  args="$(sed -n 's/^# args: //p' "$script" | head -1)"
  prefs="$(sed -n 's/^# prefs: //p' "$script" | head -1)"
  for run in 1 2; do
    rm -f "$tmp/prefs.json"
    [ -n "$prefs" ] && printf '%s\n' "$prefs" > "$tmp/prefs.json"
    # shellcheck disable=SC2086
    "$bin" --headless --seed 7 --prefs "$tmp/prefs.json" --script "$script" --report "$tmp/report$run.json" $args \
      > /dev/null 2>&1
  done
  # The preference path is the same in both runs, so even log lines naming it match.
  if ! cmp -s "$tmp/report1.json" "$tmp/report2.json"; then
    echo "FAIL $(basename "$script"): two runs with the same seed gave different reports"
    diff "$tmp/report1.json" "$tmp/report2.json" | head -20
    exit 1
  fi
  checked=$((checked + 1))
done
[ "$checked" -gt 0 ] || { echo "FAIL: no script was checked"; exit 1; }
echo "ok: $checked scripts gave identical reports twice"
