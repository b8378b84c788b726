#!/usr/bin/env bash
# The start-up benchmark sees the first picture of both the floor and the game on a virtual
# display: each start's first drawing in its new window is caught and timed (no figure is judged).
set -uo pipefail
bench="$1"
command -v xvfb-run > /dev/null || { echo "skip: no xvfb-run"; exit 77; }
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" "$bench" --benchmark_filter=StartToFirstPicture \
  --benchmark_format=json > "$out" 2> /dev/null
code=$?
[ "$code" -eq 0 ] || { echo "FAIL: the benchmark exited $code"; cat "$out"; exit 1; }
python3 - "$out" << 'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
if not runs:
    sys.exit("FAIL: the first-picture benchmark did not run (built without xcb-damage?)")
b = runs[0]
if b.get("error_occurred"):
    sys.exit("FAIL: " + b.get("error_message", "an error"))
if not (b["floor_ms"] > 0 and b["game_ms"] > 0):
    sys.exit("FAIL: no picture timed: %r" % b)
print("ok: first picture after %.0f ms (floor %.0f ms)" % (b["game_ms"], b["floor_ms"]))
PY
