#!/usr/bin/env bash
# From the main menu into the generated camp with the shipped content, drawn offscreen under Xvfb with frames
# of 1/60 s, so the picture is the same every run (a shown window runs in real time, and the fight at the
# camp's start then differs from run to run): Play is clicked, the player is placed, and the last frame shows
# the player from behind, dark against the sky, with the display over it: the health and clock labels, the
# weapon buttons and the top row (pause, map, camera view, auto-follow).
set -euo pipefail
game=$1 probe=$2 work=$3

source "$(dirname "$0")/WindowRun.sh"
prepare_window_run "$work"
png="$work/camp.png"
printf 'frames 120\nclick Play\nframes 240\nquit\n' > "$work/play.txt"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --headless --seed 7 --data-dir "$work/data" --script "$work/play.txt" \
    --screenshot "$png" --dump-ui > "$work/stdout" 2> "$work/stderr" ||
  { echo "the run failed"; tail -40 "$work/stderr"; exit 1; }
log="$work/data/game.log"
grep -q "placed 'Player' at" "$log" || { echo "the player was not placed"; tail -40 "$log"; exit 1; }
for label in '^ *HP \[Text "\([0-9]\+%\|DEAD\)"\]' '^ *Clock \[Text "Day [0-9]\+ [0-9][0-9]:[0-9][0-9]"\]' \
    '^ *MenuButton \[Image\] \[Button\]$' '^ *MapButton \[Image\] \[Button\]$' '^ *CameraButton \[Image\] \[Button\]$' \
    '^ *AutoFollowButton \[Image\] \[Button\]$' '^ *SlotButton \[Image\] \[Button\]$'; do
  grep -q "$label" "$work/stdout" || { echo "the display does not show $label:"; cat "$work/stdout"; exit 1; }
done
[[ -s "$png" ]] || { echo "no screenshot at $png"; exit 1; }
# The player stands in the middle of the frame, below the sky at the top. Its legs are probed: the light on
# its back follows the hour of day, which the placement draws.
"$probe" "$png" 612 430 18 100 1000 100 150 40 > "$work/probe" || { echo "$png is not a readable PNG"; exit 1; }
read -r pr pg pb < <(sed -n 3p "$work/probe" | cut -d: -f2)
read -r sr sg sb < <(sed -n 4p "$work/probe" | cut -d: -f2)
(( sb > pb + 40 )) || { echo "no player in front of the sky in the middle (player $pr $pg $pb, sky $sr $sg $sb)"; exit 1; }
echo "play screenshot: ok (player $pr $pg $pb against the sky $sr $sg $sb)"
