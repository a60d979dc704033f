#!/usr/bin/env bash
# Play from the main menu enters the current place: a seeded level is generated behind the loading cover,
# its spawners create the encounter's two teams, the player is placed on the camp gate's start marker (the
# new character's first placement is its revival, so on the death marker), and the teams fight. The level's
# layout and population are logged; two runs of one seed build the same level with the same population,
# another seed builds another one.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
printf 'frames 120\nclick Play\nframes 1500\nquit\n' > "$work/play.txt"

run() {
  local name=$1 seed=$2
  "$game" --headless --seed "$seed" --data-dir "$work/$name" --script "$work/play.txt" > "$work/$name.out" 2>&1 ||
      { echo "$name: the game exited with $?"; tail -40 "$work/$name.out"; exit 1; }
  local log="$work/$name/game.log"
  if grep -q "\[Error\]" "$log"; then echo "$name: the run logged errors:"; grep "\[Error\]" "$log"; exit 1; fi
  grep "Level '\|Level population of seed" "$log" | sed 's/^.*\] //' > "$work/$name.level"
}
# The analytics events but the state switches.
events() {
  sed -n 's/.*"event":"\([^"]*\)".*/\1/p' "$work/$1/analytics.jsonl" | grep -v '^ExecuteCurrentState$' | tr '\n' ' '
}

run first 7
run second 7
run other 8

grep -q "^Level 'SurvivorCamp' of seed -\?[0-9]*: [1-9][0-9]* tiles: Gate" "$work/first.level" ||
    { echo "no level was generated:"; cat "$work/first.level"; exit 1; }
grep -q "^Level population of seed" "$work/first.level" ||
    { echo "play began without the population being logged:"; cat "$work/first.level"; exit 1; }
grep -q "^Level population of seed .*: [1-9][0-9]* opponents: .* 1:.* 2:" "$work/first.level" ||
    { echo "the encounter's primary and secondary teams were not both spawned:"; cat "$work/first.level"; exit 1; }
# The status events are named after the status left: the menu, the generator's start, loading, ready; the
# player is placed in the first frame of play.
[[ " $(events first)" == *" Menu StartGenerator Loading ReadyToStart PlacePlayer "* ]] ||
    { echo "not Menu, StartGenerator, Loading, ReadyToStart, PlacePlayer: $(events first)"; exit 1; }
! grep "GeneratorPostProcessor:" "$work/first/game.log" ||
    { echo "the player was not placed by the level's markers"; exit 1; }
grep -q "' hit '" "$work/first/game.log" || { echo "nobody was hit in the level"; exit 1; }
cmp -s "$work/first.level" "$work/second.level" ||
    { echo "the same seed gave another level:"; diff "$work/first.level" "$work/second.level"; exit 1; }
! cmp -s "$work/first.level" "$work/other.level" ||
    { echo "seeds 7 and 8 gave the same level:"; cat "$work/first.level"; exit 1; }
echo "zone entry: ok ($(head -1 "$work/first.level" | cut -c1-80)...)"
