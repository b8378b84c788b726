#!/usr/bin/env bash
# A short soak of random input across every scene: it must end well, show every scene of the
# catalogue, log no error, leave a valid save of known keys, and play the same for the same seed.
#
#   soak_test.sh BIN SECONDS SEED
set -euo pipefail
bin="$1"
seconds="$2"
seed="$3"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# soak NAME SEED: runs one soak into $tmp/NAME.{json,report,err}; the report has the folder masked.
soak() {
  local name="$1" with_seed="$2" code=0
  "$bin" --headless --soak "$seconds" --seed "$with_seed" --prefs "$tmp/$name.json" --report "$tmp/$name.raw" \
    > /dev/null 2> "$tmp/$name.err" || code=$?
  sed "s|$tmp|<tmp>|g" "$tmp/$name.raw" > "$tmp/$name.report" 2>/dev/null || true
  if [ "$code" -ne 0 ]; then
    fail "soak seed $with_seed: exit $code"; cat "$tmp/$name.err"; return
  fi
  grep -q "^soak: save file .* is valid" "$tmp/$name.err" || { fail "soak seed $with_seed: the save was not checked valid"; cat "$tmp/$name.err"; }
  if grep -q "never shown" "$tmp/$name.err"; then fail "soak seed $with_seed: $(grep "never shown" "$tmp/$name.err")"; fi
  if grep -q "^timberline: error:" "$tmp/$name.err"; then
    fail "soak seed $with_seed: the game logged errors"; grep "^timberline: error:" "$tmp/$name.err" | head -20
  fi
}

soak first "$seed"
cat "$tmp/first.err"
soak again "$seed"
soak other "$((seed + 1))"
if [ -f "$tmp/first.report" ] && [ -f "$tmp/again.report" ]; then
  cmp -s "$tmp/first.report" "$tmp/again.report" || { fail "two soaks of seed $seed ended differently:"; diff "$tmp/first.report" "$tmp/again.report" | head -40; }
  cmp -s "$tmp/first.json" "$tmp/again.json" || fail "two soaks of seed $seed saved different files"
fi
# Its taps change settings too; they are kept in memory, so one soak never starts from another's.
[ ! -e "$tmp/settings.toml" ] || fail "a soak left a settings file beside its save"
if [ -f "$tmp/first.report" ] && [ -f "$tmp/other.report" ] && cmp -s "$tmp/first.report" "$tmp/other.report"; then
  fail "soaks of seeds $seed and $((seed + 1)) ended alike: the seed does not reach the soak"
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok soak: $seconds s, seeds $seed (twice) and $((seed + 1))"
