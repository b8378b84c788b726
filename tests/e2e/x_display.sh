# Shared by the tests that run the real window on a virtual X display; source it, then call
# under_xvfb first thing with the script's own arguments.

# under_xvfb GEOMETRY [TOOL ...] -- ARGS...: outside the display, skip (exit 77) when xvfb-run or
# a named tool is missing, else run the calling script again on a new display, with --inside
# before its arguments. Inside, returns at once.
under_xvfb() {
  local geometry="$1"
  shift
  local tools=(xvfb-run)
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    tools+=("$1")
    shift
  done
  [ "${1:-}" = -- ] && shift
  [ "${1:-}" = --inside ] && return 0
  local tool
  for tool in "${tools[@]}"; do
    if ! command -v "$tool" > /dev/null; then
      echo "SKIPPED: $tool is not installed (scripts/setup installs xvfb, xauth and xdotool)"
      exit 77
    fi
  done
  export LIBGL_ALWAYS_SOFTWARE=1
  exec xvfb-run -a -s "-screen 0 ${geometry}x24" bash "$0" --inside "$@"
}

# find_game_window: sets $window to the game's window, waiting up to 60 s for it; the caller's
# fail() names the fault when none appears.
find_game_window() {
  window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Timberline$' | head -1)"
  [ -n "$window" ] || fail "no Timberline window appeared within 60 s"
}

# click X Y: a left click at the window's own pixels, wherever it sits on the screen.
click() { xdotool mousemove --window "$window" "$1" "$2" && sleep 0.2 && xdotool click 1; }

# scratch_for_game: sets $tmp to a new scratch folder and $game to empty; on exit the game in
# $game (when one runs) is stopped and the folder removed.
scratch_for_game() {
  tmp="$(mktemp -d)"
  game=""
  trap '[ -n "$game" ] && kill "$game" 2> /dev/null; rm -rf "$tmp"' EXIT
}
