#!/usr/bin/env bash
# The game in a real window under Xvfb: a menu drawn with OpenGL is saved as a PNG that shows it (not blank, the
# Play button standing out from the background); a click on Play reaches the button; a headless run draws the
# same frame offscreen. The menu is this test's own (WindowContent/), so that it does not move with the game's.
set -euo pipefail
game=$1 probe=$2 work=$3

if ! command -v xvfb-run >/dev/null; then
  echo "SKIP: xvfb-run is not installed (Debian package xvfb); the window is not tested"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work" && mkdir -p "$work"
cp -r "$here/WindowContent" "$work/content"
cp -r "$here/../../content/Input" "$work/content/Input"
export SURVIVAL_CONTENT_DIR="$work/content"
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")

fail() { echo "$1"; sed -n '1,200p' "$work/$2.stderr"; exit 1; }

# Looks at a 1280 x 720 screenshot: many colours, and the Play button (240 x 60 around (640, 432) from the top)
# far from the sky above the menu.
check_menu() {
  local png=$1 run=$2
  [[ -s "$png" ]] || fail "$run: no screenshot at $png" "$run"
  "$probe" "$png" 530 412 220 40 40 40 200 100 > "$work/$run.probe" || fail "$run: $png is not a readable PNG" "$run"
  read -r _ width height < <(sed -n 1p "$work/$run.probe")
  read -r _ colours < <(sed -n 2p "$work/$run.probe")
  read -r play_r play_g play_b < <(sed -n 3p "$work/$run.probe" | cut -d: -f2)
  read -r sky_r sky_g sky_b < <(sed -n 4p "$work/$run.probe" | cut -d: -f2)
  [[ "$width x $height" == "1280 x 720" ]] || fail "$run: the screenshot is $width x $height, not 1280 x 720" "$run"
  ((colours >= 16)) || fail "$run: the screenshot is blank ($colours colours)" "$run"
  local distance=$(( (play_r - sky_r) ** 2 + (play_g - sky_g) ** 2 + (play_b - sky_b) ** 2 ))
  ((distance > 60 ** 2)) ||
    fail "$run: the Play button ($play_r $play_g $play_b) does not stand out from the sky ($sky_r $sky_g $sky_b)" "$run"
  echo "$run: $colours colours; Play ($play_r $play_g $play_b) against the sky ($sky_r $sky_g $sky_b)"
}

"${xvfb[@]}" "$game" --frames 120 --screenshot "$work/menu.png" --stats --data-dir "$work/data" \
  > "$work/window.stdout" 2> "$work/window.stderr" || fail "window: the game exited with $?" window
grep -q "on 'x11'" "$work/window.stderr" || fail "window: no window was opened" window
check_menu "$work/menu.png" window
grep "median frame time" "$work/window.stdout"

# The script's click taps Play's centre only after the UI ray cast there finds the button (else exit 2).
printf 'frames 30\nclick Play\nframes 30\nquit\n' > "$work/click.txt"
"${xvfb[@]}" "$game" --script "$work/click.txt" --data-dir "$work/data" \
  > "$work/click.stdout" 2> "$work/click.stderr" || fail "click: the game exited with $?" click
echo "click: Play reached through the UI ray cast in the window"

"$game" --headless --window 1280x720 --frames 10 --screenshot "$work/headless.png" --data-dir "$work/data" \
  > "$work/headless.stdout" 2> "$work/headless.stderr" || fail "headless: the game exited with $?" headless
check_menu "$work/headless.png" headless
echo "window screenshot: ok"
