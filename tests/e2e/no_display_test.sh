#!/usr/bin/env bash
# Without a display the window run refuses in one line that points at --headless, and exits 1.
set -uo pipefail
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin" --prefs "$tmp/p.json" --frames 1 > "$tmp/out" 2> "$tmp/err"
code=$?
fail() { echo "FAIL: $1"; echo "stderr:"; cat "$tmp/err"; exit 1; }
[ "$code" -eq 1 ] || fail "exit $code, expected 1"
[ "$(wc -l < "$tmp/err")" -eq 1 ] || fail "expected exactly one line on stderr"
grep -q "cannot open a window: no display" "$tmp/err" || fail "the line does not say there is no display"
grep -q -- "--headless" "$tmp/err" || fail "the line does not suggest --headless"
echo "ok: $(cat "$tmp/err")"
