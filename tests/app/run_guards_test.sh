#!/usr/bin/env bash
# What guards a run: SIGHUP, SIGTERM and SIGINT end it with its final save and its outputs written,
# from the moment anything is written; one game at a time on a data folder (a second says so in
# one line and exits 2); the outputs are checked before the run; scratch folders go; a refused
# --data-dir leaves no folders made.
source "$(dirname "$0")/game_run.sh"
export TMPDIR=$work/tmp  # the scratch folders of --record and --report, to see that they go
mkdir "$TMPDIR"

# Starts the game in the background (pid in `pid`), its output in $work/<name>.out.
start() {  # start <name> <args...>
  local name=$1; shift
  "$game" "$@" >"$work/$name.out" 2>&1 &
  pid=$!
}
# Waits (bounded) until `test` holds for the path; false when it never does.
wait_for() {  # wait_for <test flag> <path>
  for _ in $(seq 3000); do [ "$1" "$2" ] && return 0; sleep 0.01; done
  return 1
}
wait_for_line() {  # wait_for_line <pattern> <file>
  for _ in $(seq 3000); do grep -q "$1" "$2" 2>/dev/null && return 0; sleep 0.01; done
  return 1
}
finished() {  # finished <name> <code wanted>: the run ended with that code and its closing line
  wait "$pid"
  local code=$?
  [ "$code" -eq "$2" ] || { fail "$1: exited $code, expected $2"; tail -3 "$work/$1.out"; return 1; }
  grep -q "frames, .* s of game time" "$work/$1.out" || fail "$1: no orderly end (the final save) in its output"
}

# Each stop signal, sent as soon as the data folder appears (the first thing a run writes), and
# again once it plays: the run ends with code 0 and its save.
for sig in HUP TERM INT; do
  for when in at-once playing; do
    data=$work/signal-$sig-$when
    start "$sig-$when" --headless --autoplay --seconds 100000 --data-dir "$data"
    wait_for -d "$data" || fail "$sig: the data folder never appeared"
    [ "$when" = playing ] && { wait_for -s "$data/prefs.json" || fail "$sig: nothing was saved"; }
    kill -s "$sig" "$pid"
    finished "$sig-$when" 0
  done
done
[ -s "$work/signal-HUP-playing/prefs.json" ] || fail "SIGHUP: no final save"

# SIGHUP in a recording and a report: both are written and their scratch folders go.
start record --headless --autoplay --seconds 100000 --record "$work/hup.rec"
wait_for_line '^frame 80 ' "$work/record.out" || fail "the recording never reached frame 80"
kill -HUP "$pid"
finished record 0
"$game" --headless --replay "$work/hup.rec" >/dev/null 2>&1 || fail "the recording cut by SIGHUP does not replay"
start report --report "$work/hup.json" --stages 1-2
wait_for_line 'attempt' "$work/report.out" || fail "the report never began an attempt"
kill -HUP "$pid"
wait "$pid"
[ -s "$work/hup.json" ] || fail "the report cut by SIGHUP was not written"
[ -z "$(ls -A "$TMPDIR")" ] || fail "scratch folders were left: $(ls -A "$TMPDIR")"

# One game per data folder. A folder another game holds (here: this script, through flock) is
# refused in one line with exit code 2, and nothing of it is touched.
held=$work/held
mkdir "$held"
exec 9>"$held/instance.lock"
flock -n 9 || fail "the lock file could not be taken by the test"
out=$(timeout 60 "$game" --headless --frames 10 --data-dir "$held" 2>&1)
code=$?
[ "$code" -eq 2 ] || fail "a second game on a held folder exited $code, expected 2"
[ "$(printf '%s\n' "$out" | grep -c .)" -eq 1 ] || fail "a second game printed more than one line: $out"
printf '%s\n' "$out" | grep -q "another Nozzle Dash is using it" || fail "the refusal does not say why: $out"
[ ! -e "$held/prefs.json" ] || fail "the second game wrote into the held folder"
exec 9>&-
# Two real games: the second is refused while the first plays, and the first saves as usual.
start first --headless --autoplay --seconds 100000 --data-dir "$work/shared"
wait_for -s "$work/shared/prefs.json" || fail "the first game saved nothing"
out=$(timeout 60 "$game" --headless --frames 10 --data-dir "$work/shared" 2>&1)
[ $? -eq 2 ] || fail "the second game on a folder in use was not refused: $out"
kill -TERM "$pid"
finished first 0
# Runs on scratch folders of their own lock those, and can run side by side.
"$game" --headless --frames 40 --record "$work/a.rec" >/dev/null 2>&1 &
other=$!
"$game" --headless --frames 40 --record "$work/b.rec" >/dev/null 2>&1 || fail "a recording beside another failed"
wait "$other" || fail "a recording beside another failed"

# Outputs that cannot be written are refused before the run, in one line with exit code 2.
while IFS='|' read -r what args; do
  # shellcheck disable=SC2086
  out=$(timeout 20 "$game" $args 2>&1)
  code=$?
  [ "$code" -eq 2 ] || { fail "$what: exited $code, expected 2 at once"; continue; }
  printf '%s\n' "$out" | grep -q "$work/none" || fail "$what: the message does not name the output: $out"
done <<CASES
report|--report $work/none/r.json --stages 1-20
record|--headless --frames 100000 --record $work/none/r.rec
audio|--headless --frames 100000 --audio-out $work/none/r.wav --data-dir $work/outputs
screenshot|--screenshot $work/none/r.png --at 10000 --data-dir $work/outputs
CASES

# A --data-dir that is refused leaves none of the folders it would have made.
out=$("$game" --headless --frames 1 --data-dir "$work/made/deeper/$(printf 'x%.0s' $(seq 300))" 2>&1)
[ $? -eq 2 ] || fail "a data folder with a too long name was not refused: $out"
[ ! -e "$work/made" ] || fail "the refused data folder left $work/made behind"

[ "$failures" -eq 0 ] && echo "run guards: all cases pass"
exit "$failures"
