#!/usr/bin/env bash
# Headless scripts against the shipped content drive the main menu as a player would: Play leaves the menu
# for level generation, Market and Back pass through the market to play, and Exit quits with a forced save
# well before the frame limit.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"

# Runs a script of the given lines in its own data folder; the run must end normally.
run() {
  local name=$1; shift
  printf '%s\n' "$@" > "$work/$name.txt"
  "$game" --headless --frames 600 --script "$work/$name.txt" --data-dir "$work/$name" \
    > "$work/$name.stdout" 2> "$work/$name.stderr" ||
    { echo "$name: the game exited with $?"; sed -n '1,80p' "$work/$name.stderr"; exit 1; }
}
events() { sed -n 's/.*"event":"\([^"]*\)".*/\1/p' "$work/$1/analytics.jsonl" | tr '\n' ' '; }
states() { sed -n 's/.*"nextState","value":"\([^"]*\)".*/\1/p' "$work/$1/analytics.jsonl" | tr '\n' ' '; }

run play 'frames 120' 'click Play' 'frames 30' 'quit'
[[ $(events play | grep -o '\bMenu\b' | wc -l) -eq 1 ]] || { echo "play: not one Menu event: $(events play)"; exit 1; }
[[ " $(events play)" == *" Menu StartGenerator "* ]] ||
  { echo "play: the menu did not lead to StartGenerator and on: $(events play)"; exit 1; }

run market 'frames 120' 'click Market' 'frames 10' 'click Back' 'frames 10' 'quit'
[[ "$(states market)" == "MenuState MarketState ReadyToStartState " ]] ||
  { echo "market: states '$(states market)' are not MenuState MarketState ReadyToStartState"; exit 1; }
[[ " $(events market)" == *" Menu "*" Market "*" ReadyToStart "* ]] ||
  { echo "market: the statuses left are not Menu, Market, ReadyToStart: $(events market)"; exit 1; }

run exit 'frames 120' 'click Exit' 'frames 300'
grep -q '"event":"OnApplicationQuit"' "$work/exit/analytics.jsonl" || { echo "exit: no OnApplicationQuit"; exit 1; }
[[ -s "$work/exit/player.dat" ]] || { echo "exit: no player.dat"; exit 1; }
[[ ! -e "$work/exit/player_next.dat" ]] || { echo "exit: player_next.dat left behind"; exit 1; }
frames=$(sed -n 's/.*stopped after \([0-9]*\) frames.*/\1/p' "$work/exit/game.log")
((frames < 160)) || { echo "exit: the game ran $frames frames after Exit was clicked at frame 120"; exit 1; }
echo "menu scripts: ok (exit after $frames frames)"
