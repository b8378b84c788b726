#!/usr/bin/env bash
# Game code reaches the engine only through its game-facing context: no game folder may include the
# driver's Engine header or a backend. Prints each offending include and fails.
set -u
src="$1/src"
bad=$(grep -rn --include='*.hpp' --include='*.cpp' -E '#include "platform/(scene/engine\.hpp|backend/)' \
        "$src/core" "$src/level" "$src/rig" "$src/animals" "$src/frontend" "$src/scenes" "$src/assets" 2>/dev/null)
if [ -n "$bad" ]; then
  echo "game code includes the engine driver or a backend; use platform/scene/game_context.hpp instead:"
  echo "$bad"
  exit 1
fi
echo "layering: game folders use the game-facing context only"
