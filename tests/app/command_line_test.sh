#!/usr/bin/env bash
# The command line: wrong values are one line naming them and exit code 2; a short headless run
# exits 0 and saves into the data folder it was given; the bot clears the stage --stage starts.
set -u
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failures=0

expect() {  # expect <code> <args...>
  local want=$1; shift
  local out
  out=$(timeout 60 "$game" "$@" 2>&1 >/dev/null)
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $* exited $got, expected $want"; failures=$((failures + 1))
  elif [ "$want" -eq 2 ] && [ "$(printf '%s\n' "$out" | grep -c .)" -ne 1 ]; then
    echo "FAIL: $* printed more than one line:"; printf '%s\n' "$out"; failures=$((failures + 1))
  fi
}

# Wrong values, one option and value a line. A value taken by mistake runs the game, which the
# timeout stops: a wrong exit code either way.
while IFS='|' read -r option value; do
  expect 2 --headless --data-dir "$data" "$option" "$value"
done <<'CASES'
--frames|abc
--frames|0
--frames|-1
--frames|1.5
--frames|2147483648
--frames|99999999999999999999
--frames| 5
--seconds|-1
--seconds|0
--seconds|inf
--seconds|nan
--seconds|0x10
--seconds|1e3
--seconds|10000001
--seconds|
--seed|banana
--seed|-1
--seed|18446744073709551616
--seed|+3
--stage|0
--stage|1001
--stage|9998
--stage|-3
--stage|1.5
--stage|abc
--stage| 5
--stage|5 
--stage|+5
--stage|0x10
--window|540x
--window|+540x960
--window| 540x960
--window|63x960
--assets|/nonexistent
--lang|fr
--lang|JA
--lang|
--scene|
--scene|NoSuchScene
--scene|../../etc/passwd
--scene|../Scenes/BootScene
CASES
expect 2 --headless --seconds 1 --data-dir ""
# Every number goes through the one decimal reader: a sign, spaces or hex are wrong everywhere.
for value in 0x10 +5 " 5" 0 101; do
  expect 2 --report "$data/report.json" --stages 1-1 --attempts "$value"
done
for value in 0x10 +5 " 5" 0; do
  expect 2 --map "$value" --out "$data/map.png"
done
expect 2 --map 21 --out "$data/map.png"   # no such layout
expect 2 --headless --replay ""
expect 2 --headless --frames 1 --frame-times "$data/times.txt"
expect 2 --headless --frames 1 --frame-times /proc/nozzle-cannot-write-here/times.json
expect 2 --screenshot "$data/shot.png" --frame-times "$data/times.json"
expect 2 --headless --frames 1 --record ""
expect 2 --headless --frames 1 --data-dir "$data" --scene "$(printf 'S%.0s' $(seq 300))"

# A leading zero is decimal: --stage 010 plays stage 10 and --seed 010 is seed 10, as the
# recording's checkpoints (stage) and header (seed) show.
recorded=$data/zero.rec
out=$(timeout 60 "$game" --headless --frames 400 --stage 010 --seed 010 --record "$recorded" 2>/dev/null)
printf '%s\n' "$out" | grep -q "^frame 400 stage 10 " || { echo "FAIL: --stage 010 did not play stage 10: $out"; failures=$((failures + 1)); }
version_length=$(od -An -t u1 -j 8 -N 1 "$recorded" | tr -d ' ')
seed=$(od -An -t u8 -j $((9 + ${version_length:-0})) -N 8 "$recorded" | tr -d ' ')
[ "$seed" = 10 ] || { echo "FAIL: --seed 010 recorded seed '$seed', expected 10"; failures=$((failures + 1)); }
expect 0 --headless --seconds 1 --seed 18446744073709551615 --data-dir "$data"
expect 0 --headless --seconds 0.5 --frames 2147483647 --data-dir "$data"
expect 2 --no-such-option
expect 2 --headless --frames 1 --data-dir /proc/nozzle-cannot-write-here
expect 0 --help
expect 0 --headless --frames 20 --seed 7 --data-dir "$data"
expect 0 --headless --frames 20 --lang ja --data-dir "$data"
[ -f "$data/prefs.json" ] || { echo "FAIL: no prefs.json written in $data"; failures=$((failures + 1)); }
# The stage saved in the data folder's preferences; clearing a stage saves the next one (the bot
# may clear more than one in the time).
saved_stage() {
  tr -d ' \n' <"$1/prefs.json" | grep -o '"GameData.StageNo":{"int":[0-9]*' | grep -o '[0-9]*$'
}

for stage in 1 3; do
  played=$(mktemp -d -p "$data")
  expect 0 --headless --autoplay --stage "$stage" --seconds 40 --seed 3 --data-dir "$played"
  got=$(saved_stage "$played")
  [ "${got:-0}" -gt "$stage" ] || { echo "FAIL: the bot did not clear stage $stage in 40 s (saved stage: '$got')"; failures=$((failures + 1)); }
done

# --frame-times counts the frames in play only: not the boot, the stage's load or its start.
times=$data/times.json
expect 0 --headless --autoplay --stage 1 --seconds 10 --data-dir "$data" --frame-times "$times"
python3 - "$times" <<'PY' || failures=$((failures + 1))
import json, sys
times = json.load(open(sys.argv[1]))
update, draw = times["update_ms"], times["draw_ms"]
problems = []
if len(update) != len(draw): problems.append(f"{len(update)} updates but {len(draw)} draws")
if not 100 <= len(update) < 400: problems.append(f"{len(update)} frames in play of the 400 run")
if not all(isinstance(t, float) and 0 <= t < 1000 for t in update + draw): problems.append("a time that is no time")
if problems: print("FAIL: --frame-times:", "; ".join(problems))
sys.exit(1 if problems else 0)
PY

[ "$failures" -eq 0 ] && echo "command line: all cases pass"
exit "$failures"
