#!/usr/bin/env bash
# The layer check passes a tree whose game folders include downward only, and fails one include that
# climbs the game's order, naming the file and both folders.
set -euo pipefail
check=$1 work=$2
rm -rf "$work" && mkdir -p "$work/game/core" "$work/game/characters" "$work/game/level"
echo '#include "game/core/Base.h"' > "$work/game/characters/Unit.h"
echo '#include "game/characters/Unit.h"' > "$work/game/level/Level.cpp"
: > "$work/game/core/Base.h"
"$check" "$work" || { echo "a tree that includes downward only was refused"; exit 1; }

echo '#include "game/level/Level.h"' >> "$work/game/characters/Unit.cpp"
status=0
"$check" "$work" > "$work/out" 2>&1 || status=$?
[[ $status -ne 0 ]] || { echo "an include of game/level from game/characters passed"; exit 1; }
grep -qF "game/characters/Unit.cpp:1:" "$work/out" || { echo "the report names no file:"; cat "$work/out"; exit 1; }
grep -qF "game/characters must not include game/level/" "$work/out" || { cat "$work/out"; exit 1; }
