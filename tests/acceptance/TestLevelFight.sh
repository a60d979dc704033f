#!/usr/bin/env bash
# Two hostile teams in the test level: the armed opponent sees the player and fires until the player's
# team is empty. Every applied hit is logged with the health it leaves, so the log must add up, and the
# same seed must give the same fight twice.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
printf 'frames 1200\nquit\n' > "$work/fight.txt"

fight() {
  "$game" --headless --seed 7 --data-dir "$work/$1" --scene Scenes/TestLevel --script "$work/fight.txt" \
      > "$work/$1.out" 2>&1
  log="$work/$1/game.log"
  if grep -q "\[Error\]" "$log"; then echo "the run logged errors:"; grep "\[Error\]" "$log"; exit 1; fi
  grep " hit '\| died, slain by " "$log" > "$work/$1.fight"
}
fight first
fight second

hits=$(grep -c " hit 'Player'" "$work/first.fight" || true)
[[ $hits -gt 0 ]] || { echo "the opponent never hit the player"; cat "$work/first/game.log"; exit 1; }
grep -q "'Player' of team 0 died, slain by 'Opponent'" "$work/first.fight" ||
    { echo "the player's team was not emptied"; cat "$work/first.fight"; exit 1; }
grep -q "in the \(head\|arms\|torso\|groin\|legs\) (cast [1-9][0-9]*)" "$work/first.fight" ||
    { echo "hits do not name a body part and a cast"; cat "$work/first.fight"; exit 1; }
# Each hit leaves the health of the one before, less its damage.
sed -n "s/.* hit 'Player' in the [a-z]* (cast [0-9]*): \([-0-9.]*\) damage, health \([-0-9.]*\)/\1 \2/p" \
    "$work/first.fight" |
    awk 'NR > 1 && (prev - $1 - $2 > 0.02 || $2 - (prev - $1) > 0.02) { bad = 1 } { prev = $2 } END { exit bad }' ||
    { echo "the logged hits do not add up to the health lost"; cat "$work/first.fight"; exit 1; }
cmp -s "$work/first.fight" "$work/second.fight" ||
    { echo "the same seed gave another fight"; diff "$work/first.fight" "$work/second.fight"; exit 1; }
echo "test level fight: ok ($hits hits on the player, the same twice)"
