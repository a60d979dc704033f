#!/usr/bin/env bash
# The test level drawn offscreen under Xvfb at 1/60 s a frame, so the picture is the same every run: the
# screenshot shows the player (blue team colour) in front of the camera and the opponent (red) to the left.
set -euo pipefail
game=$1 probe=$2 work=$3

source "$(dirname "$0")/WindowRun.sh"
prepare_window_run "$work"
png="$work/level.png"
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --headless --data-dir "$work/data" --scene Scenes/TestLevel --frames 30 \
    --screenshot "$png" > "$work/stdout" 2> "$work/stderr" || { echo "the run failed"; cat "$work/stderr"; exit 1; }
[[ -s "$png" ]] || { echo "no screenshot at $png"; exit 1; }
"$probe" "$png" 612 330 50 50 262 268 34 12 > "$work/probe" || { echo "$png is not a readable PNG"; exit 1; }
read -r pr pg pb < <(sed -n 3p "$work/probe" | cut -d: -f2)
read -r or og ob < <(sed -n 4p "$work/probe" | cut -d: -f2)
(( pb > pr + 40 )) || { echo "no blue player where expected (mean $pr $pg $pb)"; exit 1; }
(( or > ob + 40 )) || { echo "no red opponent where expected (mean $or $og $ob)"; exit 1; }
echo "test level screenshot: ok (player $pr $pg $pb, opponent $or $og $ob)"
