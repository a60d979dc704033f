#!/usr/bin/env bash
# A "player.dat" that is no file (a named pipe, a link to /dev/zero, a folder) or far too large (a sparse 4 GB
# file) neither blocks nor ends start-up: the corrupted-save box is shown and the file is left as it was.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"

check() {
    local name=$1 data="$work/$1"
    timeout 120 "$game" --headless --frames 120 --data-dir "$data" --dump-ui > "$work/$name.ui" 2> "$work/$name.err" ||
        { echo "$name: the run failed or hung"; tail "$work/$name.err"; exit 1; }
    grep -q "Save file is corrupted" "$work/$name.ui" || { echo "$name: no corrupted-save box"; exit 1; }
}

mkdir -p "$work/pipe" && mkfifo "$work/pipe/player.dat"
check pipe
[[ -p "$work/pipe/player.dat" ]] || { echo "pipe: player.dat is no longer a named pipe"; exit 1; }

mkdir -p "$work/zero" && ln -s /dev/zero "$work/zero/player.dat"
check zero
[[ "$(readlink "$work/zero/player.dat")" == /dev/zero ]] || { echo "zero: the link changed"; exit 1; }

mkdir -p "$work/folder/player.dat/inside"
check folder
[[ -d "$work/folder/player.dat/inside" ]] || { echo "folder: the folder changed"; exit 1; }

mkdir -p "$work/sparse" && truncate -s 4G "$work/sparse/player.dat"
check sparse
[[ $(stat -c %s "$work/sparse/player.dat") -eq 4294967296 ]] || { echo "sparse: the file changed"; exit 1; }
rm -rf "$work"
echo "saves that are no plain file: ok"
