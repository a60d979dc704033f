#!/usr/bin/env bash
# A round won from the menu with the shipped content, drawn offscreen under Xvfb at 1/60 s a frame, so its
# course is the same every run. Play is clicked and the player takes its pistol (the Slot key, 1); camp.png
# shows the player from behind with the display. Then the script walks the player into the camp in short
# steps while `aim fire` turns the view with the right stick toward the nearest opponent in sight and holds
# the fire key while it is near. The player kills opponents, the round is decided as a victory and
# result.png shows "AREA CLEARED" over the camp.
set -euo pipefail
game=$1 probe=$2 work=$3

source "$(dirname "$0")/WindowRun.sh"
prepare_window_run "$work"
{
  printf 'frames 120\nclick Play\nframes 200\nkey 1\nframes 30\nscreenshot %s/camp.png\naim fire\n' "$work"
  for _ in $(seq 12); do printf 'stick left 0 1\nframes 60\nstick left 0 0\nframes 180\n'; done
  printf 'aim off\nframes 200\nquit\n'
} > "$work/round.txt"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --headless --seed 1 --data-dir "$work/data" --script "$work/round.txt" \
    --screenshot "$work/result.png" --dump-ui > "$work/stdout" 2> "$work/stderr" ||
  { echo "the run failed"; tail -40 "$work/stderr"; exit 1; }
log="$work/data/game.log"
if grep -q "\[Error\]" "$log"; then echo "the run logged errors:"; grep "\[Error\]" "$log"; exit 1; fi
kills=$(grep -c "slain by 'Player'" "$log" || true)
(( kills > 0 )) || { echo "the player killed no opponent"; grep "died\|decided" "$log"; exit 1; }
grep -q "The round is decided: victory ('AREA CLEARED')" "$log" ||
  { echo "the round was not won"; grep "died\|decided" "$log"; exit 1; }
grep -q '^ *StatusPanel *$' "$work/stdout" || { echo "the result panel is not shown"; cat "$work/stdout"; exit 1; }
grep -q 'Text \[Text "AREA CLEARED"\]' "$work/stdout" || { echo "the result text is not shown"; exit 1; }
# In both pictures the player stands in the middle, its dark legs below the sky at the top right.
for png in camp result; do
  "$probe" "$work/$png.png" 612 430 18 100 1000 100 150 40 > "$work/$png.probe" ||
    { echo "$png.png is not a readable PNG"; exit 1; }
  read -r pr pg pb < <(sed -n 3p "$work/$png.probe" | cut -d: -f2)
  read -r sr sg sb < <(sed -n 4p "$work/$png.probe" | cut -d: -f2)
  (( sb > pb + 40 )) || { echo "$png.png: no player in front of the sky (player $pr $pg $pb, sky $sr $sg $sb)"; exit 1; }
done
echo "play round: won with $kills kills; camp.png and result.png in $work"
