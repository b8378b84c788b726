#!/usr/bin/env bash
# Runs the desktop picture checks on a virtual X display; exit 77 (skipped) where xvfb-run is missing.
set -uo pipefail
check="$1"
shift
if [ -n "${DISPLAY:-}" ] && [ "${TIMBERLINE_USE_DISPLAY:-0}" = 1 ]; then
  exec "$check" "$@"
fi
if ! command -v xvfb-run > /dev/null; then
  echo "SKIPPED: xvfb-run is not installed (scripts/setup installs xvfb and xauth)"
  exit 77
fi
# Mesa's software rasterizer, so the pictures do not depend on a GPU.
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run -a -s "-screen 0 1280x720x24" "$check" "$@"
