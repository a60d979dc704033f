#!/usr/bin/env bash
# Bad command lines and scripts stop the run with exit code 2 and say what is wrong; a click on a button
# that does not exist names the script line.
set -euo pipefail
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
data="$work/data"

expect_exit() {  # code, stderr text, args...
    local code=$1 text=$2; shift 2
    set +e
    "$game" "$@" > "$work/stdout" 2> "$work/stderr"
    local got=$?
    set -e
    if [[ $got -ne $code ]]; then echo "game $*: exit $got, expected $code"; cat "$work/stderr"; exit 1; fi
    if ! grep -qF -- "$text" "$work/stderr"; then echo "game $*: stderr lacks '$text'"; cat "$work/stderr"; exit 1; fi
}

expect_exit 2 "unknown option '--fly'" --fly
expect_exit 2 "--frames needs a value" --frames

printf 'frames 2\njump\n' > "$work/bad.txt"
expect_exit 2 "line 2: unknown command 'jump'" --headless --data-dir "$data" --script "$work/bad.txt"

printf 'frames 2\nclick No Such Button\nframes 2\n' > "$work/missing.txt"
expect_exit 2 "line 2: no active, interactable button named 'No Such Button'" \
    --headless --data-dir "$data" --script "$work/missing.txt"

expect_exit 2 "script" --headless --data-dir "$data" --script "$work/does-not-exist.txt"

printf 'frames 3\nquit\nframes 1000\n' > "$work/quit.txt"
expect_exit 0 "stopped after 3 frames" --headless --data-dir "$data" --script "$work/quit.txt"
echo "script errors: ok"
