#!/usr/bin/env bash
# Desktop controls in a headless run of the test level: held W walks the player forward, and so does the
# gamepad's left stick pushed up; the right stick turns the view, and forward with it; `--help` lists the
# bindings. The test level's opponent opens fire about 2 s in, and a critical hit knocks the player out for a
# while, which stops a walk: every run has one seed, so that the shots fall alike each time.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"

run() {  # name, the script's middle lines
    local data="$work/$1"
    printf 'frames 30\n%bquit\n' "$2" > "$work/$1.txt"
    "$game" --headless --seed 1 --data-dir "$data" --scene Scenes/TestLevel --script "$work/$1.txt" \
        > "$work/$1.out" 2>&1
    if grep -q "\[Error\]" "$data/game.log"; then echo "$1 logged errors:"; grep "\[Error\]" "$data/game.log"; exit 1; fi
}
# The hits the player took in a run, for a failure's message.
hits() { grep "hit 'Player'" "$work/$1/game.log" | sed 's/^/  /' || true; }
# z of the first and the last logged position of the player.
walked() {
    local log="$work/$1/game.log" first last
    first=$(sed -n "s/.*player 'Player' at ([^,]*, [^,]*, \([^)]*\)).*/\1/p" "$log" | head -1)
    last=$(sed -n "s/.*player 'Player' at ([^,]*, [^,]*, \([^)]*\)).*/\1/p" "$log" | tail -1)
    awk -v f="$first" -v l="$last" 'BEGIN { exit !(l - f > 1.0) }' ||
        { echo "$1: the player did not walk forward (z $first -> $last)"; hits "$1"; exit 1; }
    echo "$1: z $first -> $last"
}

run keys 'hold w\nseconds 2.5\nrelease w\nframes 2\n'
walked keys
run stick 'stick left 0 1\nseconds 2.5\nstick left 0 0\nframes 2\n'
walked stick
# The right stick turns the view to the right first; forward then leads toward +x.
run look 'stick right 1 0\nseconds 1.5\nstick right 0 0\nstick left 0 1\nseconds 2.5\nstick left 0 0\nframes 2\n'
x=$(sed -n "s/.*player 'Player' at (\([^,]*\), .*/\1/p" "$work/look/game.log" | tail -1)
awk -v x="$x" 'BEGIN { exit !(x > 1.0) }' ||
    { echo "look: the view did not turn right (x $x)"; hits look; exit 1; }
echo "look: x 0.00 -> $x"

"$game" --help > "$work/help.txt"
for line in "(Fire1)" "(Look X)" "left shift"; do
    grep -qF -- "$line" "$work/help.txt" || { echo "--help does not list $line"; cat "$work/help.txt"; exit 1; }
done
echo "test level keys: ok"
