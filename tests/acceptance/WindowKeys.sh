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
# Each key waits for the game's log to show the previous one took effect, so a slow or a fast machine
# gives the same presses; the game is stopped with SIGTERM (a normal quit) once the rifle has fired.
cat > "$work/press.sh" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
log="$work/data/game.log"
wait_for_log() {  # text, seconds
  for _ in \$(seq \$((\$2 * 10))); do
    grep -q "\$1" "\$log" 2>/dev/null && return 0
    kill -0 \$pid 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
"$game" --scene Scenes/TestLevel --frames 100000 --data-dir "$work/data" > "$work/stdout" 2> "$work/stderr" &
pid=\$!
window=\$(xdotool search --sync --onlyvisible --name "" | head -1)
wait_for_log "placed 'Player'" 60 || true
xdotool windowfocus --sync "\$window"
# The window may take the focus a moment after the call returns: press again until the log shows it.
for _ in \$(seq 20); do
  xdotool key 1
  wait_for_log "'Player' takes Rifle" 1 && break
done
xdotool keydown f
wait_for_log "'Player' fires Rifle" 30 || true
xdotool keyup f
kill -TERM \$pid 2>/dev/null || true
wait \$pid
SCRIPT
timeout 280 xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/press.sh" ||
  { echo "the run failed"; tail -20 "$work/stderr"; exit 1; }
log="$work/data/game.log"
grep -q "on 'x11'" "$log" || { echo "no window was opened"; exit 1; }
grep -q "'Player' takes Rifle" "$log" || { echo "key 1 did not take the main weapon"; grep "'Player'" "$log" | head; exit 1; }
grep -q "'Player' fires Rifle" "$log" || { echo "F held did not fire"; grep "'Player'" "$log" | head; exit 1; }
echo "window keys: ok (1 takes the rifle, F fires it)"
