#!/usr/bin/env bash
# A shot in the test level, drawn offscreen under Xvfb: the player takes the rifle (key 1) and presses the
# heads-up display's fire button; a few frames later the muzzle flash glows yellow at the rifle in the
# player's right hand, beside its hip, where the same run without the press shows the jacket and the floor.
set -euo pipefail
game=$1 probe=$2 work=$3

source "$(dirname "$0")/WindowRun.sh"
prepare_window_run "$work"
printf 'frames 40\nkey 1\nframes 54\nquit\n' > "$work/still.txt"
printf 'frames 40\nkey 1\nframes 50\nclick FireButton\nframes 4\nquit\n' > "$work/shot.txt"

# Runs one script and prints the mean colour of the rifle's muzzle in its screenshot.
muzzle() {
  local run=$1 png="$work/$1.png"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --headless --seed 3 --data-dir "$work/$run" \
      --scene Scenes/TestLevel --script "$work/$run.txt" --screenshot "$png" > "$work/$run.out" 2>&1 ||
      { echo "$run: the run failed"; tail -40 "$work/$run.out"; exit 1; }
  if grep -q "\[Error\]" "$work/$run/game.log"; then echo "$run: errors:"; grep "\[Error\]" "$work/$run/game.log"; exit 1; fi
  [[ -s "$png" ]] || { echo "$run: no screenshot at $png"; exit 1; }
  "$probe" "$png" 674 390 10 16 > "$work/$run.probe" || { echo "$run: $png is not a readable PNG"; exit 1; }
  sed -n 3p "$work/$run.probe" | cut -d: -f2
}
read -r sr sg sb < <(muzzle still)
read -r fr fg fb < <(muzzle shot)
grep -q "'Player' fires Rifle" "$work/shot/game.log" || { echo "the press fired nothing"; exit 1; }
! grep -q "'Player' fires" "$work/still/game.log" || { echo "the player fired without a press"; exit 1; }
# Yellow: red and green well above blue.
still=$((sr + sg - 2 * sb)) shot=$((fr + fg - 2 * fb))
(( shot > still + 30 && fr > sr + 15 )) ||
    { echo "no muzzle flash at the rifle: still $sr $sg $sb, after the shot $fr $fg $fb"; exit 1; }
echo "test level shot screenshot: ok (muzzle $sr $sg $sb before, $fr $fg $fb with the flash)"
