#!/usr/bin/env bash
# Two copies of Designer side by side, as a user who starts it twice: the
# second finds the first and asks for its window, both keep running, and the
# second leaves the first's scratch files alone. When the first dies, the
# second answers for it.
#   designer_instances.sh BIN_DIR
set -u
bin=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAIL: $1"; fail=1; fi; }

# Waits (generously: the machine may be busy) until file holds the pattern.
wait_for() {
    local file=$1 pattern=$2
    for _ in $(seq 600); do
        grep -q "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "   $file never said: $pattern"; cat "$file" 2>/dev/null | sed 's/^/   | /'
    return 1
}

start_designer() { # log file [project]; appends the pid to pids
    "$bin/designer" "${@:2}" >"$1" 2>&1 &
    pids+=($!)
}

export QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES="zd740.*.info=true"
export ZD740_PROGRAM_FOLDER=$work/program
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$ZD740_PROGRAM_FOLDER/temp/sub" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
touch "$ZD740_PROGRAM_FOLDER/temp/left-by-an-earlier-run.txt" "$ZD740_PROGRAM_FOLDER/temp/sub/old.bmp"

start_designer "$work/first.log"
first=${pids[0]}
check "the first copy starts" 'wait_for "$work/first.log" "main window shown"'
check "the first copy answers for the others" 'grep -q "answering" "$work/first.log"'
check "the first copy empties the scratch folder of earlier runs" \
    '[ ! -e "$ZD740_PROGRAM_FOLDER/temp/left-by-an-earlier-run.txt" ] && [ ! -e "$ZD740_PROGRAM_FOLDER/temp/sub/old.bmp" ] && [ -d "$ZD740_PROGRAM_FOLDER/temp/sub" ]'
check "the first copy notes the system language" \
    'grep -q "^SystemDefaultLangID=[0-9]" "$ZD740_PROGRAM_FOLDER/config.ini"'
echo "trace of the first copy" >"$ZD740_PROGRAM_FOLDER/temp/PackCode1.txt"
echo "objects" >"$ZD740_PROGRAM_FOLDER/temp/Clipboard.dat"

start_designer "$work/second.log"
second=${pids[1]}
check "the second copy finds the first" 'wait_for "$work/second.log" "asked it to bring its window forward"'
check "the first copy is asked for its window" 'wait_for "$work/first.log" "another copy started: brought the window forward"'
check "the second copy starts" 'wait_for "$work/second.log" "main window shown"'
check "the second copy gets a scratch folder of its own" '[ -d "$ZD740_PROGRAM_FOLDER/temp/instance-$second" ]'
check "the first copy's scratch files survive the second start" \
    '[ -s "$ZD740_PROGRAM_FOLDER/temp/PackCode1.txt" ] && [ -s "$ZD740_PROGRAM_FOLDER/temp/Clipboard.dat" ]'
check "both copies keep running" 'kill -0 "$first" && kill -0 "$second"'

# The first copy dies without closing anything, as in a crash.
{ kill -KILL "$first"; wait "$first"; } 2>/dev/null
check "the second copy answers once the first has died" 'wait_for "$work/second.log" "this one answers now"'
# The third is started the way a double-click on a project starts it.
cp "$bin/../examples/demo.lzd" "$work/double-clicked.lzd"
start_designer "$work/third.log" "$work/double-clicked.lzd"
check "a third copy finds the second" 'wait_for "$work/third.log" "asked it to bring its window forward"'
check "the second copy is asked for its window" 'wait_for "$work/second.log" "another copy started"'
check "the third copy opens the project it was started with" \
    'wait_for "$ZD740_PROGRAM_FOLDER/filerecordlist.rec" "double-clicked.lzd"'

exit $fail
