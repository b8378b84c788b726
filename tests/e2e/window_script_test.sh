#!/usr/bin/env bash
# A playthrough script run in the real window under a virtual X display: --script, expect and
# --report work there as they do headless. Exit 77 (skipped) where xvfb-run is missing.
# Usage: window_script_test.sh TIMBERLINE SCRIPT
set -uo pipefail
source "${BASH_SOURCE[0]%/*}/x_display.sh"
under_xvfb 1280x800 -- "$@"
bin="$2"
script="$3"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
timeout 120 "$bin" --prefs "$tmp/prefs.json" --script "$script" --report "$tmp/report.json" \
  > "$tmp/out" 2> "$tmp/err"
code=$?
fail() {
  echo "FAIL $(basename "$script") in a window: $1"
  echo "--- stderr"; cat "$tmp/err"
  [ -f "$tmp/report.json" ] && { echo "--- report"; cat "$tmp/report.json"; }
  exit 1
}
[ "$code" -eq 0 ] || fail "exit code $code"
python3 - "$tmp/report.json" << 'PY' || fail "the report is not the window's"
import json, sys
report = json.load(open(sys.argv[1]))
sys.exit(0 if any(line.startswith("info: desktop: ") for line in report["log"]) else 1)
PY
echo "ok $(basename "$script") in a window"
