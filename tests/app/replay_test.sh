#!/usr/bin/env bash
# --record and --replay: a bot run over a few stages, and a balance report's run, replay headless to
# the same state hashes; two
# recordings of the same seed and input are the same, hash for hash and byte for byte; a damaged
# file or one from another version is refused with one line and exit code 2.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
hashes() { grep '^frame ' "$1"; }

record() {  # record <name>
  "$game" --headless --autoplay --stage 1 --seed 11 --seconds 75 --record "$dir/$1.rec" >"$dir/$1.out" 2>"$dir/$1.err" ||
    fail "recording $1 exited $?: $(tail -1 "$dir/$1.err")"
}

refused() {  # refused <what> <file>
  local err
  err=$("$game" --headless --replay "$2" 2>&1 >/dev/null)
  local code=$?
  if [ "$code" -ne 2 ] || [ "$(printf '%s\n' "$err" | grep -c .)" -ne 1 ]; then
    fail "$1: exit $code, expected 2 and one line:"; printf '%s\n' "$err"
  elif ! printf '%s' "$err" | grep -q "cannot replay"; then
    fail "$1: the message does not say the replay is refused: $err"
  fi
}

# FNV-1a 64 of a file's bytes, in bash's wrapping 64-bit arithmetic.
fnv() {
  local h=$((0xcbf29ce484222325)) b
  for b in $(od -An -v -tu1 "$1"); do h=$(((h ^ b) * 0x100000001b3)); done
  printf '%016x' "$h"
}

# The file's stored checksum (its last 8 bytes, little-endian) as hex.
stored() {
  tail -c 8 "$1" | od -An -v -tx1 | tr -d ' \n' | sed -E 's/(..)(..)(..)(..)(..)(..)(..)(..)/\8\7\6\5\4\3\2\1/'
}

record run
stages=$(hashes "$dir/run.out" | awk '{print $4}' | sort -un | wc -l)
[ "$stages" -ge 3 ] || fail "the bot reached only $stages stages in the recorded run"
[ "$(hashes "$dir/run.out" | wc -l)" -eq 75 ] || fail "expected a hash every 40 frames (75 in 3000 frames)"

"$game" --headless --replay "$dir/run.rec" >"$dir/replay.out" 2>"$dir/replay.err" ||
  fail "the replay exited $?: $(tail -1 "$dir/replay.err")"
diff <(hashes "$dir/run.out") <(hashes "$dir/replay.out") >/dev/null || fail "the replay printed other hashes than the run"
grep -q "matched all 75 checkpoints" "$dir/replay.out" || fail "the replay did not report its checkpoints matched"

record again
diff <(hashes "$dir/run.out") <(hashes "$dir/again.out") >/dev/null || fail "two seeded runs of the same input differ"
cmp -s "$dir/run.rec" "$dir/again.rec" || fail "two recordings of the same run differ"

# A balance report's run: after a stage's last failed attempt the report loads the next stage
# itself, and its replay must do the same where it did. The first seed with such a stage is used.
for seed in 1 2 3 4 5 6 7 8; do
  "$game" --report "$dir/report.json" --record "$dir/report.rec" --seed "$seed" --stages 13-17 --attempts 1 \
    >"$dir/report.out" 2>"$dir/report.err"
  [ $? -le 1 ] || fail "the recorded report of seed $seed exited badly: $(tail -1 "$dir/report.err")"
  grep -q "stage 1[3-6]: not cleared" "$dir/report.err" && break
done
grep -q "stage 1[3-6]: not cleared" "$dir/report.err" || fail "no seed had a stage that the report itself ended"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert all(len(s["attemptFrames"]) == s["attempts"] for s in d["stages"])' \
  "$dir/report.json" || fail "the report does not give every attempt its frames"
"$game" --headless --replay "$dir/report.rec" >"$dir/report-replay.out" 2>"$dir/report-replay.err" ||
  fail "the report's replay exited $?: $(tail -1 "$dir/report-replay.err")"
diff <(hashes "$dir/report.out") <(hashes "$dir/report-replay.out") >/dev/null || fail "the report's replay printed other hashes"

head -c 60 "$dir/run.rec" >"$dir/cut.rec"
refused "a cut file" "$dir/cut.rec"
{ head -c 200 "$dir/run.rec"; printf 'Z'; tail -c +202 "$dir/run.rec"; } >"$dir/flipped.rec"
refused "a changed byte" "$dir/flipped.rec"
refused "a missing file" "$dir/none.rec"

# Another version: the same short run with its version changed and its checksum made good again.
"$game" --headless --frames 1 --record "$dir/short.rec" >/dev/null 2>&1 || fail "a one-frame recording failed"
size=$(stat -c %s "$dir/short.rec")
head -c $((size - 8)) "$dir/short.rec" >"$dir/body"
[ "$(fnv "$dir/body")" = "$(stored "$dir/short.rec")" ] || fail "the checksum helper disagrees with the game"
version_length=$(od -An -j 8 -N 1 -tu1 "$dir/short.rec" | tr -d ' ')
{ head -c 9 "$dir/body"; printf '%*s' "$version_length" '' | tr ' ' '9'; tail -c +$((10 + version_length)) "$dir/body"; } >"$dir/other"
sum=$(fnv "$dir/other")
{ cat "$dir/other"; for i in 14 12 10 8 6 4 2 0; do printf "\\x${sum:$i:2}"; done; } >"$dir/other.rec"
refused "another version" "$dir/other.rec"
"$game" --headless --replay "$dir/other.rec" 2>&1 >/dev/null | grep -q "recorded by version 9" ||
  fail "the refusal does not name the other version"

# The header is read before the body: a file far larger than its header's frame count allows, or
# one that is no recording at all, is refused from its first bytes, never loaded (the peak memory,
# sanitizers and all, stays below the 300 MB of the file).
cp "$dir/short.rec" "$dir/huge.rec" && truncate -s 300M "$dir/huge.rec"
truncate -s 300M "$dir/foreign.rec"
for file in huge foreign; do
  refused "a 300 MB $file file" "$dir/$file.rec"
  /usr/bin/time -o "$dir/$file.rss" -f %M "$game" --headless --replay "$dir/$file.rec" >/dev/null 2>&1
  [ "$(tail -1 "$dir/$file.rss")" -lt 250000 ] || fail "the $file file was loaded: peak $(tail -1 "$dir/$file.rss") kB"
done
"$game" --headless --replay "$dir/huge.rec" 2>&1 | grep -q "larger than its frame count allows" ||
  fail "the huge recording was not refused by its header"

[ "$failures" -eq 0 ] && echo "replay tests passed"
exit "$failures"
