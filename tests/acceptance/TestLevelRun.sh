#!/usr/bin/env bash
# A headless run of the test level: the player and an opponent are placed, a tap on the far floor walks the
# player there, across the gap by its off-mesh jump; the log shows where the player is each second.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
data="$work/data"
printf 'frames 30\ntap 640 500\nframes 840\nquit\n' > "$work/walk.txt"

"$game" --headless --data-dir "$data" --scene Scenes/TestLevel --script "$work/walk.txt" > "$work/stdout" 2> "$work/stderr"

log="$data/game.log"
if grep -q "\[Error\]" "$log"; then echo "the run logged errors:"; grep "\[Error\]" "$log"; exit 1; fi
grep -q "placed 'Player'" "$log" || { echo "no player was placed"; cat "$log"; exit 1; }
grep -q "placed 'Opponent'" "$log" || { echo "no opponent was placed"; cat "$log"; exit 1; }
target=$(sed -n "s/.*walks to the tapped point (\([^)]*\)).*/\1/p" "$log" | head -1)
[[ -n "$target" ]] || { echo "the tap did not give the player a point to walk to"; cat "$log"; exit 1; }
# z of the first and the last logged position: the gap lies between z 4 and 6.
first=$(sed -n "s/.*player 'Player' at ([^,]*, [^,]*, \([^)]*\)).*/\1/p" "$log" | head -1)
last=$(sed -n "s/.*player 'Player' at ([^,]*, [^,]*, \([^)]*\)).*/\1/p" "$log" | tail -1)
target_z=${target##*, }
awk -v f="$first" -v l="$last" -v t="$target_z" 'BEGIN { exit !(f < 3.6 && l > 6.4 && (l - t) < 0.6 && (t - l) < 0.6) }' ||
    { echo "the player did not cross the gap to the tapped point (first z $first, last z $last, target z $target_z)"; exit 1; }
# A scene outside the build list is refused with its name, and nothing runs.
if "$game" --headless --data-dir "$work/nowhere" --scene Scenes/Nowhere --frames 5 > "$work/nowhere.out" 2>&1; then
  echo "--scene Scenes/Nowhere did not fail"; exit 1
fi
grep -q "Scenes/Nowhere: no such scene in the build list" "$work/nowhere/game.log" ||
    { echo "the unknown scene was not named in the log"; cat "$work/nowhere/game.log"; exit 1; }
echo "test level run: ok (z $first -> $last, tapped $target)"
