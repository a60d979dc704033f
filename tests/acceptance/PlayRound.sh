#!/usr/bin/env bash
# Run by hand (the fight runs in real time in a window, so its course differs from run to run):
#   tests/acceptance/PlayRound.sh build/play/app/game /tmp/play-round
# A round in the generated camp with the shipped content, from the menu: Play, the player takes its pistol
# (the Slot key, 1) and walks into the camp in short steps with the left stick while `aim fire` turns the
# view toward the nearest opponent in sight and fires while it is near, until the round is decided. Leaves
# camp.png (the player from behind with the display, just before the walk) and result.png (the round's
# result) in the work folder, and says whether the player killed an opponent and who hit whom.
set -euo pipefail
game=$1 work=$2
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed (Debian package xvfb)"; exit 1; }
rm -rf "$work" && mkdir -p "$work"
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
# Both runs have one seed, so one camp; the first stops before the walk.
printf 'frames 120\nclick Play\nframes 200\nquit\n' > "$work/camp.txt"
{
  printf 'frames 120\nclick Play\nframes 200\nkey 1\nframes 30\naim fire\n'
  for _ in $(seq 12); do printf 'stick left 0 1\nframes 60\nstick left 0 0\nframes 180\n'; done
  printf 'aim off\nframes 200\nquit\n'
} > "$work/round.txt"
for run in camp round; do
  "${xvfb[@]}" "$game" --seed 7 --data-dir "$work/$run" --script "$work/$run.txt" --dump-ui \
      --screenshot "$work/$run.png" > "$work/$run.out" 2> "$work/$run.err" ||
    { echo "$run: the game exited with $?"; tail -20 "$work/$run.err"; exit 1; }
done
mv "$work/round.png" "$work/result.png"
log="$work/round/game.log"
grep -q "The round is decided" "$log" || { echo "the round was not decided"; grep "died" "$log"; exit 1; }
grep "The round is decided" "$log"
grep -q '^ *StatusPanel *$' "$work/round.out" || { echo "the result panel is not shown"; exit 1; }
grep "slain by 'Player'" "$log" || echo "the player killed no opponent"
echo "hits: $(grep -c "hit 'Player'" "$log" || true) on the player, $(grep -c "'Player' hit" "$log" || true) by the player," \
    "$(grep -c "'Opponent' hit 'Opponent'" "$log" || true) among the opponents"
echo "play round: camp.png and result.png in $work"
