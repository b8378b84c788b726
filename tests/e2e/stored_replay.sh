#!/usr/bin/env bash
# A replay recorded in the window with real mouse input, kept in the repository, played headless:
# it must end in the state the window run ended in (the replay checks the state's hash), on the
# Release build and under the sanitizers alike.
#
#   stored_replay.sh BIN REPLAY
#
# When the game's behaviour changes on purpose the stored run no longer ends where it did (exit 5);
# record it again in a window under Xvfb, with the other stored hashes, by
#   TIMBERLINE_UPDATE_REPORT_HASH=1 ctest --test-dir build -R e2e_report_hash
# and commit the file with the change.
set -uo pipefail
bin="$1"
replay="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ "${TIMBERLINE_UPDATE_REPORT_HASH:-0}" = 1 ]; then
  TIMBERLINE_KEEP_REPLAY="$replay" bash "$here/replay_window_test.sh" "$bin"
  code=$?
  [ "$code" -eq 0 ] && echo "recorded $(basename "$replay") again in a window"
  exit "$code"
fi

err="$(mktemp)"
trap 'rm -f "$err"' EXIT
"$bin" --headless --replay "$replay" > /dev/null 2> "$err"
code=$?
if [ "$code" -ne 0 ] || ! grep -q "ended where the run ended" "$err"; then
  echo "FAIL $(basename "$replay"): exit $code"
  cat "$err"
  [ "$code" -eq 5 ] && echo "(if the game changed on purpose: TIMBERLINE_UPDATE_REPORT_HASH=1 ctest --test-dir build -R e2e_report_hash)"
  exit 1
fi
cat "$err"
