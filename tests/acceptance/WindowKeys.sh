#!/usr/bin/env bash
# The keyboard in a real window under Xvfb (no touch screen there): in the test level, key 1 takes the main
# weapon and F held fires it, pressed through the X server as a player would press them.
set -euo pipefail
game=$1 work=$2

source "$(dirname "$0")/WindowRun.sh"
prepare_window_run "$work"
if ! command -v xdotool >/dev/null; then
  echo "SKIP: xdotool is not installed (Debian package xdotool); keys cannot be sent to the window"
  exit 77
fi
cat > "$work/press.sh" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
"$game" --scene Scenes/TestLevel --frames 600 --data-dir "$work/data" > "$work/stdout" 2> "$work/stderr" &
pid=\$!
window=\$(xdotool search --sync --onlyvisible --name "" | head -1)
sleep 3
xdotool windowfocus --sync "\$window"
xdotool key 1
sleep 2
xdotool keydown f
sleep 2
xdotool keyup f
wait \$pid
SCRIPT
timeout 280 xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/press.sh" ||
  { echo "the run failed"; tail -20 "$work/stderr"; exit 1; }
log="$work/data/game.log"
grep -q "on 'x11'" "$log" || { echo "no window was opened"; exit 1; }
grep -q "'Player' takes Rifle" "$log" || { echo "key 1 did not take the main weapon"; grep "'Player'" "$log" | head; exit 1; }
grep -q "'Player' fires Rifle" "$log" || { echo "F held did not fire"; grep "'Player'" "$log" | head; exit 1; }
echo "window keys: ok (1 takes the rifle, F fires it)"
