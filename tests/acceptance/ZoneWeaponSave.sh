#!/usr/bin/env bash
# A new survivor carries a pistol and five clips' worth of rounds into the first zone. The pistol comes
# empty: the first press starts a reload that moves one clip of rounds into it, and three shots later it
# holds nine. Quitting saves the pistol's charges and the rounds left, in the equipment and the inventory
# alike, and the next start loads them back unchanged.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
data="$work/data"
pistol=90517773-d3d0-4efb-8275-4a1aa74979ff rounds=72d52825-1258-4a31-9e9c-01e7be5f8a87
printf 'frames 120\nclick Play\nframes 400\nkey 1\nframes 100\nbutton Fire3\nframes 150\nbutton Fire3\nframes 40\nbutton Fire3\nframes 40\nbutton Fire3\nframes 60\nquit\n' \
    > "$work/fire.txt"
printf 'frames 60\nquit\n' > "$work/again.txt"

run() {
  "$game" --headless --seed 7 --data-dir "$data" --script "$work/$1.txt" > "$work/$1.out" 2>&1 ||
      { echo "$1: the game exited with $?"; tail -40 "$work/$1.out"; exit 1; }
  if grep -q "\[Error\]" "$data/game.log"; then echo "$1: the run logged errors:"; grep "\[Error\]" "$data/game.log"; exit 1; fi
}
# Every saved entry of an item: its Count and Charges, one line each (the equipment's first, then the
# inventory's).
entries() { grep -o "{\"Id\":\"$1\",\"Count\":[0-9]*,\"Charges\":[0-9-]*" "$data/player.dat" | sed 's/.*"Count":\([0-9]*\),"Charges":/\1,/'; }
expect() {
  local what=$1 id=$2 want=$3 got
  got=$(entries "$id" | tr '\n' ' ')
  [[ "$got" == "$want" ]] || { echo "$what: saved Count,Charges '$got', expected '$want'"; exit 1; }
}

run fire
log="$data/game.log"
grep -q "'Player' takes Pistol" "$log" || { echo "the player never took the pistol"; cat "$log"; exit 1; }
shots=$(grep -c "'Player' fires Pistol" "$log" || true)
[[ "$shots" == 3 ]] || { echo "the player fired $shots shots, expected 3"; grep "'Player'" "$log"; exit 1; }
expect "after the shots: the pistol" "$pistol" "1,9 1,9 "
expect "after the shots: the rounds" "$rounds" "48,0 48,0 "

run again
expect "after loading: the pistol" "$pistol" "1,9 1,9 "
expect "after loading: the rounds" "$rounds" "48,0 48,0 "
echo "zone weapon save: ok (the pistol holds 9 of 12 and 48 rounds are left, saved and loaded)"
