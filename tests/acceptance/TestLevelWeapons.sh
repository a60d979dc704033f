#!/usr/bin/env bash
# The armed survivor of the test level switches to each weapon it holds and fires it at the opponent by the
# keys of the heads-up display: 1 takes the main weapon, then the secondary, whose fire key is held for a few
# shots (one shot may go wide); E steps through the weapons held (rifle, fists, pistol), never to the shotgun
# and machete that the rig carries unequipped.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
cat > "$work/weapons.txt" <<'SCRIPT'
frames 40
key 1
frames 40
button Fire3
frames 50
key 1
frames 40
hold f
frames 50
release f
key e
frames 20
key e
frames 40
button Fire3
frames 60
key e
frames 20
key e
frames 40
button Fire3
frames 60
quit
SCRIPT
"$game" --headless --seed 3 --data-dir "$work/data" --scene Scenes/TestLevel --script "$work/weapons.txt" \
    > "$work/stdout" 2>&1
log="$work/data/game.log"
if grep -q "\[Error\]" "$log"; then echo "the run logged errors:"; grep "\[Error\]" "$log"; exit 1; fi
for weapon in Rifle Pistol Fists; do
  grep -q "'Player' takes $weapon" "$log" || { echo "the player never took the $weapon"; cat "$log"; exit 1; }
  grep -q "'Player' fires $weapon" "$log" || { echo "the player never fired the $weapon"; cat "$log"; exit 1; }
done
if grep -q "'Player' \(takes\|fires\) \(Shotgun\|Machete\)" "$log"; then
  echo "the player took a weapon it does not hold"; grep "'Player' \(takes\|fires\)" "$log"; exit 1
fi
grep -q "'Player' hit 'Opponent' in the \(head\|arms\|torso\|groin\|legs\) (cast [1-9][0-9]*)" "$log" ||
    { echo "no shot of the player reached the opponent's body"; cat "$log"; exit 1; }
echo "test level weapons: ok"
