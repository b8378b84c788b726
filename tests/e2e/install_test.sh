#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the program, its pictures, the menu entry, the icon, the
# metainfo and the man page land where a desktop looks, pass their validators, and the installed
# program finds its pictures (it logs a warning when it does not).
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $1"; exit 1; }

cmake --install "$build" --prefix "$tmp/usr" > "$tmp/install.log" || { cat "$tmp/install.log"; fail "install"; }
id=net.timberline.Timberline
for f in bin/timberline share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/timberline.6 \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/256x256/apps/$id.png \
         share/icons/hicolor/48x48/apps/$id.png share/timberline/assets/ui/button.png; do
  [ -e "$tmp/usr/$f" ] || fail "missing $f"
done
file_type="$(head -c 8 "$tmp/usr/share/icons/hicolor/256x256/apps/$id.png" | od -An -c | tr -d ' ')"
[[ "$file_type" == *PNG* ]] || fail "the icon is not a PNG"

desktop-file-validate "$tmp/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$tmp/usr/share/metainfo/$id.metainfo.xml" > "$tmp/as.log" 2>&1 \
    || { cat "$tmp/as.log"; fail "appstreamcli validate"; }
else
  echo "appstreamcli not installed: metainfo not validated"
fi
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$tmp/usr/share/man/man6/timberline.6" 2>&1 > /dev/null)"
[ -z "$warnings" ] || fail "man --warnings: $warnings"
# The menu entry starts the installed program, and its icon is the one installed.
grep -qx 'Exec=timberline' "$tmp/usr/share/applications/$id.desktop" || fail "Exec is not the program"
grep -qx "Icon=$id" "$tmp/usr/share/applications/$id.desktop" || fail "Icon is not the app id"

"$tmp/usr/bin/timberline" --headless --frames 2 --prefs "$tmp/p.json" || fail "the installed program does not run"
if command -v xvfb-run > /dev/null; then
  xvfb-run -a -s "-screen 0 640x480x24" "$tmp/usr/bin/timberline" --size 640x480 --frames 3 --prefs "$tmp/p.json" \
    2> "$tmp/window.log" || { cat "$tmp/window.log"; fail "the installed program's window"; }
  ! grep -qi 'asset\|picture' "$tmp/window.log" || { cat "$tmp/window.log"; fail "the installed window misses its pictures"; }
fi
echo "ok install"
