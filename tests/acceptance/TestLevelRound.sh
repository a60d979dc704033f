#!/usr/bin/env bash
# The round in the test level: the armed opponent empties the player's team, the round is decided as a
# defeat, the result panel shows "YOU HAVE DIED" and the level moves to its end screen. Before that, with
# the main weapon taken (key 1), the display reads the player's health, the clock and the ammunition.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
printf 'frames 40\nkey 1\nframes 40\nquit\n' > "$work/early.txt"
printf 'frames 1500\nquit\n' > "$work/round.txt"

run() {
  "$game" --headless --seed 7 --data-dir "$work/$1" --scene Scenes/TestLevel --script "$work/$1.txt" --dump-ui \
      > "$work/$1.out" 2> "$work/$1.err" || { echo "$1: the game exited with $?"; cat "$work/$1.err"; exit 1; }
  if grep -q "\[Error\]" "$work/$1/game.log"; then
    echo "$1: the run logged errors:"; grep "\[Error\]" "$work/$1/game.log"; exit 1
  fi
}
run early
grep -q '^ *HP \[Text "100%"\]' "$work/early.out" || { echo "early: the health label is not 100%"; cat "$work/early.out"; exit 1; }
grep -q '^ *Clock \[Text "Day 1 00:00"\]' "$work/early.out" ||
  { echo "early: the clock label is not Day 1 00:00"; cat "$work/early.out"; exit 1; }
grep -q '^ *Ammo \[Text "[^"]\+"\]' "$work/early.out" || { echo "early: no ammunition text"; cat "$work/early.out"; exit 1; }
grep -q 'StatusPanel (inactive)' "$work/early.out" || { echo "early: the result shows before the round ends"; exit 1; }

run round
log="$work/round/game.log"
grep -q "'Player' of team 0 died, slain by 'Opponent'" "$log" || { echo "round: the player did not die"; exit 1; }
grep -q "The round is decided: defeat ('YOU HAVE DIED')" "$log" ||
  { echo "round: no defeat was decided"; grep -i "round" "$log"; exit 1; }
grep "The round is decided" "$log"
grep -q '^ *StatusPanel *$' "$work/round.out" ||
  { echo "round: the result panel is not shown"; cat "$work/round.out"; exit 1; }
grep -q 'Text \[Text "YOU HAVE DIED"\]' "$work/round.out" ||
  { echo "round: the result text is not shown"; cat "$work/round.out"; exit 1; }
grep -q '^ *HP \[Text "DEAD"\]' "$work/round.out" || { echo "round: the health label does not read DEAD"; exit 1; }
echo "test level round: ok (defeat shown as YOU HAVE DIED)"
