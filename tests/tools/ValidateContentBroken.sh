#!/usr/bin/env bash
# The content check fails on a broken copy of content/ and names the file and the id of every problem.
set -euo pipefail
validator=$1 content=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cp -r "$content" "$work/content"
copy="$work/content"

set_field() {  # file key json-value
    python3 -c 'import json,sys; p,k,v=sys.argv[1:]; d=json.load(open(p)); d[k]=json.loads(v); json.dump(d,open(p,"w"))' "$@"
}
money=5a1eab1e-a1a5-fade-d0c5-f01ded1abe15
missing=deadbeef-0000-4000-8000-000000000000
set_field "$copy/Templates/Items/Bandage.json" id '"6513270E-BAD"'
set_field "$copy/Templates/Items/Scrap.json" id "\"$money\""
set_field "$copy/Templates/HairStyles/Short.json" class '"Hairdo"'
set_field "$copy/Config/PlayerStartInventory.json" primaryWeapon "{\"Id\": \"$missing\"}"
set_field "$copy/Templates/TemplateDataBase.json" Templates '["Templates/Items/Money", "Zones/Forest"]'

status=0
"$validator" "$copy" > "$work/out" || status=$?
[[ $status -eq 1 ]] || { echo "expected exit code 1, got $status"; cat "$work/out"; exit 1; }

expect() {  # a line that must be in the report
    grep -qF -- "$1" "$work/out" || { echo "missing from the report: $1"; cat "$work/out"; exit 1; }
}
expect "Templates/Items/Bandage: id 6513270E-BAD: Template id for Bandage contains errors"
expect "Templates/Items/Scrap: id $money: Scrap already exists"
expect "Templates/HairStyles/Short: id "
expect "unknown class tag 'Hairdo'"
expect "Config/PlayerStartInventory: id $missing: 'Id' names no template"
expect "Templates/TemplateDataBase: 'Templates' lists Zones/Forest of class ZoneTemplate"

"$validator" "$content" > "$work/clean" || { echo "the original content does not pass"; cat "$work/clean"; exit 1; }
echo "broken copy rejected: ok"
