#!/usr/bin/env bash
# The game's own first screen under Xvfb, with the shipped content: after start-up the loading cover has
# faded away and the main menu shows: many colours, no white or blank screen, and the Play button standing
# out from the background beside it.
set -euo pipefail
game=$1 probe=$2 work=$3

source "$(dirname "$0")/WindowRun.sh"
prepare_window_run "$work"
fail() { echo "$1"; sed -n '1,120p' "$work/window.stderr"; exit 1; }

xvfb-run -a -s "-screen 0 1280x720x24" "$game" --frames 120 --screenshot "$work/menu.png" --data-dir "$work/data" \
  > "$work/window.stdout" 2> "$work/window.stderr" || fail "the game exited with $?"
[[ -s "$work/menu.png" ]] || fail "no screenshot"
# The whole screen, the middle of the Play button (240 x 60 around (640, 222) from the top in this window)
# and the background to its left.
"$probe" "$work/menu.png" 0 0 1280 720 600 214 40 16 300 214 40 16 > "$work/probe" || fail "not a readable PNG"
read -r _ colours < <(sed -n 2p "$work/probe")
read -r all_r all_g all_b < <(sed -n 3p "$work/probe" | cut -d: -f2)
read -r play_r play_g play_b < <(sed -n 4p "$work/probe" | cut -d: -f2)
read -r back_r back_g back_b < <(sed -n 5p "$work/probe" | cut -d: -f2)
((colours >= 16)) || fail "the first screen is blank ($colours colours)"
((all_r + all_g + all_b < 3 * 200)) || fail "the first screen is nearly white ($all_r $all_g $all_b): the cover stayed up"
distance=$(( (play_r - back_r) ** 2 + (play_g - back_g) ** 2 + (play_b - back_b) ** 2 ))
((distance > 40 ** 2)) ||
  fail "the Play button ($play_r $play_g $play_b) does not stand out from the background ($back_r $back_g $back_b)"
echo "menu screenshot: $colours colours; Play ($play_r $play_g $play_b) against ($back_r $back_g $back_b)"
