#!/usr/bin/env bash
# Whatever sits in place of a file of the data folder (a folder, a pipe, a link to /dev/zero, a
# huge or a damaged file), the game starts, plays, exits 0 in bounded time and says so in one
# line naming the file. The same for a remote configuration server that is a pipe.
source "$(dirname "$0")/game_run.sh"

# Puts the damage of `kind` in place of `file`.
damage() {  # damage <kind> <path>
  case $1 in
    folder) mkdir "$2" && echo kept >"$2/inside" ;;
    fifo) mkfifo "$2" ;;
    devzero) ln -s /dev/zero "$2" ;;
    huge) truncate -s 40M "$2" ;;
    damaged) printf '{"half": [1, 2' >"$2" ;;
  esac
}

# Runs the game briefly; sets `out` to what it logged and `code` to its exit code (124: it hung).
play() {  # play <data dir> [extra args...]
  local data=$1; shift
  out=$(timeout 60 "$game" --headless --autoplay --seconds 8 --seed 5 --data-dir "$data" "$@" 2>&1)
  code=$?
}

case_number=0
for file in prefs.json attribution.json remote_config_fetched.json remote_config_active.json analytics.jsonl; do
  for kind in folder fifo devzero huge damaged; do
    case_number=$((case_number + 1))
    data="$work/data$case_number"
    mkdir "$data"
    damage "$kind" "$data/$file"
    play "$data"
    what="$file as $kind"
    [ "$code" -eq 0 ] || { fail "$what: exited $code"; printf '%s\n' "$out" | tail -5; continue; }
    # A torn analytics line is mended without a word; every other case is one line.
    want=1
    [ "$file/$kind" = analytics.jsonl/damaged ] && want=0
    got=$(printf '%s\n' "$out" | grep -c -F "$data/$file")
    [ "$got" -eq "$want" ] || { fail "$what: $got lines name the file, expected $want"; printf '%s\n' "$out" | grep -F "$file"; }
    grep -q '"name":"stage_start_1"' "$data/analytics.jsonl" 2>/dev/null || fail "$what: the stage was not played"
    [ -f "$data/prefs.json" ] || fail "$what: no prefs.json was saved"
  done
done

# A remote configuration server that never answers: the fetch fails at once and the exit waits
# for nothing.
assets="$work/assets"
cp -r "$source_assets" "$assets"
mkfifo "$work/server"
printf '{"remoteConfigServer": "%s", "dependencyStatus": 0}\n' "$work/server" >"$assets/Settings/analytics.json"
mkdir "$work/fifo-server"
play "$work/fifo-server" --assets "$assets"
[ "$code" -eq 0 ] || fail "a pipe as the remote configuration server: exited $code"
printf '%s\n' "$out" | grep -q -F "$work/server" || fail "a pipe as the server: no message names it"

[ "$failures" -eq 0 ] && echo "data folder: all cases pass"
exit "$failures"
