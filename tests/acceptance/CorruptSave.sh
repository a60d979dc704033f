#!/usr/bin/env bash
# An unreadable save opens the "Save file is corrupted" box and is not touched until the player answers; OK
# keeps the old file as player.dat.corrupt and starts a new profile.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work/data"
data="$work/data"
printf 'garbage{' > "$data/player.dat"

"$game" --headless --frames 120 --data-dir "$data" --dump-ui > "$work/ui1" 2> "$work/stderr1"
grep -q "Save file is corrupted" "$work/ui1" || { echo "the corrupted-save box is not shown"; cat "$work/ui1"; exit 1; }
[[ "$(cat "$data/player.dat")" == "garbage{" ]] || { echo "player.dat changed before the player answered"; exit 1; }

printf 'frames 60\nclick OK\nframes 60\n' > "$work/ok.txt"
"$game" --headless --data-dir "$data" --script "$work/ok.txt" --frames 200 > "$work/stdout2" 2> "$work/stderr2"
[[ "$(cat "$data/player.dat.corrupt")" == "garbage{" ]] || { echo "the unreadable save was not kept"; exit 1; }
grep -q '"version":3' "$data/player.dat" || { echo "no new profile after OK"; exit 1; }
echo "corrupt save: ok"
