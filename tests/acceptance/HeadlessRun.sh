#!/usr/bin/env bash
# A headless run of 600 frames ends normally and leaves its log and analytics in the data folder.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
data="$work/data"

"$game" --headless --frames 600 --data-dir "$data" > "$work/stdout" 2> "$work/stderr"

[[ -s "$data/game.log" ]] || { echo "no game.log in $data"; exit 1; }
[[ -f "$data/analytics.jsonl" ]] || { echo "no analytics.jsonl in $data"; exit 1; }
grep -q "stopped after 600 frames" "$data/game.log" || { echo "game.log does not say the run ended after 600 frames"; cat "$data/game.log"; exit 1; }
echo "headless run: ok"
