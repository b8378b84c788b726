#!/usr/bin/env bash
# The physics digest built with the SSE2 ray-cast paths and built without them must print the same
# answers, bit for bit: the fast paths are there for speed, never for another result.
set -euo pipefail
fast="$1"
scalar="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
"$fast" > fast.out
"$scalar" > scalar.out
if ! head -1 scalar.out | grep -q "scalar paths"; then
  echo "FAIL: $scalar was not built with TIMBERLINE_SCALAR_PHYSICS"; cat scalar.out; exit 1
fi
if ! cmp -s <(tail -n +2 fast.out) <(tail -n +2 scalar.out); then
  echo "FAIL: the two ray-cast paths give different answers"
  echo "--- $(head -1 fast.out)"; tail -n +2 fast.out
  echo "--- $(head -1 scalar.out)"; tail -n +2 scalar.out
  exit 1
fi
echo "ok: $(head -1 fast.out) and $(head -1 scalar.out) agree"
tail -n +2 fast.out
