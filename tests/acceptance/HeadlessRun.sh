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
# The start-up reaches the main menu: the status events in the order the game sends them.
events=$(sed -n 's/.*"event":"\([^"]*\)".*/\1/p' "$data/analytics.jsonl" | tr '\n' ' ')
expected="None GameManagerMainAsync Loading ExecuteCurrentState "
[[ "$events" == "$expected"* ]] || { echo "analytics events '$events' do not start with '$expected'"; exit 1; }
grep -q '"event":"ExecuteCurrentState","param":"nextState","value":"MenuState"' "$data/analytics.jsonl" ||
    { echo "no ExecuteCurrentState with nextState MenuState in analytics.jsonl"; exit 1; }
# The first start creates the save through the crash-safe path; the second loads it and changes nothing but
# what the running clock moves: the play time, the world clock and the player's health that regenerates with
# it (the player is bound in the menu), and the start-inventory reference, which is written but never read.
[[ -s "$data/player.dat" ]] || { echo "no player.dat after the first start"; exit 1; }
[[ ! -e "$data/player_next.dat" ]] || { echo "player_next.dat left behind"; exit 1; }
grep -q '"version":3' "$data/player.dat" || { echo "player.dat is not version 3"; exit 1; }
cp "$data/player.dat" "$work/first.dat"
"$game" --headless --frames 600 --data-dir "$data" > "$work/stdout2" 2> "$work/stderr2"
without_clock() {
  sed -E 's/"(TotalTimePlayed|TimePlayed|TotalTimeInMinutes|Health|instanceID)":[^,}]*/"\1":_/g' "$1"
}
[[ "$(without_clock "$data/player.dat")" == "$(without_clock "$work/first.dat")" ]] ||
    { echo "the second start changed player.dat beyond its clocks"; exit 1; }
if grep -q "\[Error\]" "$work/stderr2"; then echo "the second start logged errors:"; grep "\[Error\]" "$work/stderr2"; exit 1; fi
echo "headless run: ok"
