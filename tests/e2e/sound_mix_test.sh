#!/usr/bin/env bash
# What a player hears, recorded from the real window's mix by OpenAL Soft's wave writer: the menu's
# water with the music off and its music over it, then a short won hunt whose shots stand out of
# the level's ambience; nothing clips. Exit 77 (skipped) where xvfb-run is missing or the game
# cannot open the wave writer (built without OpenAL).
# Usage: sound_mix_test.sh TIMBERLINE
set -uo pipefail
source "${BASH_SOURCE[0]%/*}/x_display.sh"
under_xvfb 1024x768 -- "$@"
bin="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

record() {
  local name="$1" prefs="$2"
  shift 2
  printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$tmp/$name.wav" > "$tmp/$name.conf"
  mkdir -p "$tmp/$name"
  echo "$prefs" > "$tmp/$name/prefs.json"
  ALSOFT_DRIVERS=wave ALSOFT_CONF="$tmp/$name.conf" timeout 120 "$bin" --size 1024x768 \
    --prefs "$tmp/$name/prefs.json" "$@" > "$tmp/$name.out" 2> "$tmp/$name.err"
  local code=$?
  [ "$code" -eq 0 ] || { echo "FAIL $name: exit code $code"; cat "$tmp/$name.err"; exit 1; }
  if grep -q "running silent" "$tmp/$name.err"; then
    echo "SKIPPED: no OpenAL wave writer here"; exit 77
  fi
  [ -s "$tmp/$name.wav" ] || { echo "FAIL $name: nothing recorded"; exit 1; }
}

printf 'wait 4\n' > "$tmp/menu.script"
# The 1024x768 HUD's start button, then both stags of the first stag level, one head shot each.
cat > "$tmp/hunt.script" << 'S'
wait 1.5
tap 512 615
wait 3
aim Stag1/body/neck/head
tap 904 648
wait 2
aim Stag2/body/neck/head
tap 904 648
wait 4
S
record water '{"Music": 2, "FX": 1}' --script "$tmp/menu.script"
record music '{"Music": 1, "FX": 1}' --script "$tmp/menu.script"
record hunt '{"Music": 1, "FX": 1, "Gun": 3}' --mission stag:1 --script "$tmp/hunt.script"

python3 - "$tmp" << 'EOF'
import math, struct, sys

def channels(path):
    data = open(path, "rb").read()
    pos, fmt, pcm = 12, None, None
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if chunk == b"fmt ": fmt = data[pos + 8:pos + 8 + size]
        if chunk == b"data": pcm = data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)
    tag, count, rate, _, _, bits = struct.unpack("<HHIIHH", fmt[:16])
    if tag == 0xFFFE: tag = struct.unpack("<H", fmt[24:26])[0]
    if tag == 3 and bits == 32: samples = struct.unpack("<%df" % (len(pcm) // 4), pcm)
    elif tag == 1 and bits == 16: samples = [v / 32768 for v in struct.unpack("<%dh" % (len(pcm) // 2), pcm)]
    else: sys.exit(f"FAIL: {path}: a wave format this check does not read ({tag}, {bits} bits)")
    return [max(abs(samples[i + c]) for c in range(count)) for i in range(0, len(samples) - count + 1, count)], rate

def db(x): return 20 * math.log10(max(x, 1e-9))

def windows(level, rate, seconds=0.1):
    n = int(rate * seconds)
    return [db(math.sqrt(sum(v * v for v in level[k:k + n]) / n)) for k in range(0, len(level) - n + 1, n)]

problems = []
def heard(name, skip=1.0):
    level, rate = channels(f"{sys.argv[1]}/{name}.wav")
    level = level[int(skip * rate):]
    peak = max(level) if level else 0.0
    rms = windows(level, rate)
    median = sorted(rms)[len(rms) // 2] if rms else -180
    print(f"{name}: {len(level) / rate:.1f} s after the first {skip:g}, peak {db(peak):.1f} dBFS, "
          f"median {median:.1f} dB, loudest {max(rms, default=-180):.1f} dB (0.1 s windows)")
    if peak >= 0.999: problems.append(f"{name} clips (peak {peak:.3f})")
    return rms, median, max(rms, default=-180)

water, water_median, water_loudest = heard("water")
if water_median < -50: problems.append(f"the menu's water is not heard (median {water_median:.1f} dB)")
music, music_median, music_loudest = heard("music")
# The plucked notes rise over the steady water: its loudest moments are the music's.
if music_loudest < water_loudest + 2:
    problems.append(f"the menu's music adds nothing over the water ({music_loudest:.1f} dB at most against {water_loudest:.1f})")
hunt, hunt_median, _ = heard("hunt")
if hunt_median < -50: problems.append(f"the level's ambience is not heard (median {hunt_median:.1f} dB)")
loud = sum(1 for w in hunt if w > hunt_median + 8)
if loud < 2: problems.append(f"the shots do not stand out of the ambience ({loud} windows 8 dB over it)")
for p in problems: print("FAIL: " + p)
if not problems: print("ok: the menu's water and music, the level's ambience and the shots are heard, nothing clips")
sys.exit(1 if problems else 0)
EOF
