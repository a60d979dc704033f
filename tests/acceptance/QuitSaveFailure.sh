#!/usr/bin/env bash
# A save that cannot be written at quit is logged and ends the headless run with exit code 3, leaving the last
# good save as it was; a save that can be written holds the run's play time.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work/data"
data="$work/data"

"$game" --headless --frames 600 --data-dir "$data" > "$work/stdout1" 2> "$work/stderr1"
played=$(sed -n 's/.*"TotalTimePlayed":\([0-9.]*\).*/\1/p' "$data/player.dat")
awk -v t="$played" 'BEGIN { exit !(t >= 9) }' || { echo "TotalTimePlayed is '$played' after 10 s of play"; exit 1; }
cp "$data/player.dat" "$work/good.dat"

mkdir -p "$data/player_next.dat/blocked"  # the next file cannot be written, even by root
status=0
"$game" --headless --frames 120 --data-dir "$data" > "$work/stdout2" 2> "$work/stderr2" || status=$?
[[ $status -eq 3 ]] || { echo "exit code $status, not 3, after a failed save at quit"; exit 1; }
grep -q "Unable to write profile: " "$data/game.log" || { echo "the failed save is not logged"; exit 1; }
grep -q "the save at quit failed" "$work/stderr2" || { echo "stderr does not say why the exit code is 3"; exit 1; }
cmp -s "$data/player.dat" "$work/good.dat" || { echo "the last good save changed"; exit 1; }
echo "quit save failure: ok"
