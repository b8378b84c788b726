#!/usr/bin/env bash
# The desktop cache in a real window under a virtual X display. Program binaries: the first start
# compiles and stores, the next loads; damaged, stale or unreadable files, a driver without binaries
# and a cache that cannot be written all fall back to compiling. The first frame's picture list: the
# next start decodes those pictures while its window opens; a damaged list is passed over and
# rewritten. Every start draws the same picture.
# Exit 77 (skipped) where xvfb-run is missing.
# Usage: program_cache_test.sh TIMBERLINE
set -uo pipefail
source "${BASH_SOURCE[0]%/*}/x_display.sh"
under_xvfb 1280x800 -- "$@"
bin="$2"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# The driver's own shader cache lives here too, so the run does not depend on what ran before.
export XDG_CACHE_HOME="$tmp/cache"
export MESA_SHADER_CACHE_DIR="$tmp/mesa"
cache="$XDG_CACHE_HOME/timberline"
run=0

fail() {
  echo "FAIL: $1"
  [ -f "$tmp/err$run" ] && { echo "--- stderr of start $run"; cat "$tmp/err$run"; }
  [ -f "$tmp/log$run" ] && { echo "--- log of start $run"; cat "$tmp/log$run"; }
  exit 1
}

# One start to the first menu frame; its log lines go to $tmp/log$run, its picture to $tmp/shot$run.png.
start() {
  run=$((run + 1))
  timeout 60 "$bin" --prefs "$tmp/prefs.json" --frames 1 --report "$tmp/report$run.json" \
    --screenshot "$tmp/shot$run.png" > /dev/null 2> "$tmp/err$run"
  local code=$?
  [ "$code" -eq 0 ] || fail "start $run exited $code"
  python3 -c 'import json, sys; print("\n".join(json.load(open(sys.argv[1]))["log"]))' "$tmp/report$run.json" \
    > "$tmp/log$run" || fail "start $run wrote no report"
  cmp -s "$tmp/shot1.png" "$tmp/shot$run.png" || fail "start $run drew another picture than the first"
}
logged() { grep -qF -- "$1" "$tmp/log$run" || fail "start $run did not log: $1"; }

start
logged "shaders: from the cache: none; compiled: gui, sky, mesh"
for program in gui sky mesh; do
  [ -s "$cache/$program.glprogram" ] || fail "the first start stored no $program program"
done
ls "$cache" | grep -q tmp && fail "a temporary file was left in the cache"
list="$cache/first-frame-Newmenu.pictures"
grep -q "^ui/" "$list" || fail "the first start kept no list of the pictures its first frame drew"

start
logged "shaders: from the cache: gui, sky, mesh; compiled: none"

# A good file of another program (stale for this one), one cut short, one overwritten.
cp "$cache/sky.glprogram" "$cache/mesh.glprogram"
head -c 10 "$cache/sky.glprogram" > "$tmp/cut" && mv "$tmp/cut" "$cache/sky.glprogram"
head -c 5000 /dev/urandom > "$cache/gui.glprogram"
printf '../../../etc/passwd 1\nui/nothing_like_it 0.5\n%s\n' "$(head -c 300 /dev/urandom | tr -d '\0')" > "$list"
start
logged "$cache/mesh.glprogram is out of date"
logged "$cache/sky.glprogram is damaged"
logged "$cache/gui.glprogram is damaged"
logged "compiled: gui, sky, mesh"
grep -q "passwd\|nothing_like_it" "$list" && fail "a damaged picture list was not rewritten"
grep -q "^ui/" "$list" || fail "the damaged picture list was not replaced by the first frame's"

# Each bad file was replaced by a good one.
start
logged "shaders: from the cache: gui, sky, mesh; compiled: none"

# A FIFO where a file should be is passed over, not waited on.
rm "$cache/gui.glprogram" && mkfifo "$cache/gui.glprogram"
start
logged "cannot read $cache/gui.glprogram (not a regular file)"
logged "from the cache: sky, mesh; compiled: gui"
rm "$cache/gui.glprogram"

# A driver that offers no binaries: everything compiles and no binary is written.
rm -rf "$cache"
MESA_SHADER_CACHE_DISABLE=true start
logged "the driver offers no program binaries"
logged "compiled: gui, sky, mesh"
ls "$cache"/*.glprogram > /dev/null 2>&1 && fail "program binaries were stored for a driver without binaries"

# A cache folder that cannot be made: one warning, and the game runs.
echo "not a folder" > "$tmp/blocked"
XDG_CACHE_HOME="$tmp/blocked" start
grep -q "cannot store" "$tmp/err$run" || fail "start $run did not warn that it cannot store programs"
[ "$(grep -c "cannot store" "$tmp/err$run")" -eq 1 ] || fail "the warning came more than once"

echo "ok: the program cache stores, loads, and falls back on $run starts"
