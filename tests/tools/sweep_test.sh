#!/usr/bin/env bash
# tools/sweep: a small local sweep writes a report and a recording per job and its page, and a
# second run resumes with nothing to do; the same sweep over two ssh "hosts" on this machine
# (dropbear servers on loopback, as the current user, each with a home of its own through
# nss_wrapper) leaves out the host whose game replays to other state hashes, retries a job killed
# mid-run, and ends with the local results; jobs that fail every try make the sweep fail.
set -u
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
sweep=$root/tools/sweep
dir=$(mktemp -d)
servers=()
cleanup() {
  [ ${#servers[@]} -gt 0 ] && kill "${servers[@]}" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
small=(--game "$game" --seeds 1-3 --stages 1-2 --attempts 2 --jobs 2)

# Kills the first game process whose arguments match $1, so a job dies mid-run, and says so in
# $2. Only the game itself, not the timeout around it.
killer() {
  local pattern=$1 marks=$2 pid
  for _ in $(seq 6000); do
    for pid in $(pgrep -f -- "$pattern"); do
      [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = nozzle-dash ] || continue
      kill -KILL "$pid" 2>/dev/null && echo killed >>"$marks" && return
    done
    sleep 0.01
  done
}

# --- local ---------------------------------------------------------------------------------
"$sweep" "${small[@]}" --out "$dir/local" 2>"$dir/local.err" || fail "the local sweep failed: $(tail -2 "$dir/local.err")"
[ "$(ls "$dir"/local/runs/*.json 2>/dev/null | wc -l)" -eq 6 ] || fail "expected 6 job reports: $(ls "$dir/local/runs")"
[ "$(ls "$dir"/local/runs/*.rec 2>/dev/null | wc -l)" -eq 6 ] || fail "expected 6 job recordings"
for f in report.html summary.csv summary.json; do [ -s "$dir/local/$f" ] || fail "no $f"; done
python3 "$root/tests/tools/sweep_page_check.py" "$dir/local" || fail "the page's numbers disagree with the runs"
"$game" --headless --replay "$dir/local/runs/s2-st2-2.rec" >/dev/null 2>&1 || fail "a job's recording does not replay"
tries=$(wc -l <"$dir/local/joblog")
"$sweep" "${small[@]}" --out "$dir/local" 2>"$dir/again.err" || fail "the resumed sweep failed"
[ "$(wc -l <"$dir/local/joblog")" -eq "$tries" ] || fail "the resumed sweep ran jobs again"
grep -q "nothing left to run" "$dir/again.err" || fail "the resumed sweep does not say it had nothing to do"

# The page from real plays: two data folders, one with a rotated file and a torn last line.
mkdir -p "$dir/play1" "$dir/play2"
event() { printf '{"time":"2027-01-01T00:00:00.000Z","session":"s","name":"%s"}\n' "$@"; }
event stage_start_1 stage_clear_1 stage_next_1 >"$dir/play1/analytics.jsonl.1"
event stage_start_2 stage_game_over_2 stage_retry_2 stage_start_2 stage_clear_2 >"$dir/play1/analytics.jsonl"
{ event login stage_start_1 stage_game_over_1 stage_quit_1 stage_start_1; printf '{"time":"2027'; } >"$dir/play2/analytics.jsonl"
"$sweep" --report "$dir/local" --analytics "$dir/play1" "$dir/play2" 2>/dev/null || fail "the page from analytics failed"
python3 - "$dir/local/report.html" <<'EOF' || fail "the page's funnel is not the events'"
import html, json, re, sys
page = open(sys.argv[1]).read()
funnel = json.loads(html.unescape(re.search(r"id='numbers'>(.*?)</script>", page, re.S).group(1)))["funnel"]
want = [{"stage": 1, "starts": 3, "clears": 1, "gameOvers": 1, "continues": 0, "quits": 1},
        {"stage": 2, "starts": 2, "clears": 1, "gameOvers": 1, "continues": 1, "quits": 0}]
assert funnel == want, funnel
assert '<table id="funnel">' in page
EOF

# --- two ssh hosts ---------------------------------------------------------------------------
ssh-keygen -q -t ed25519 -N '' -f "$dir/client" || fail "no client key"
dropbearkey -t ed25519 -f "$dir/hostkey" >/dev/null 2>&1 || fail "no host key"
printf '%s:x:%s:\n' "$(id -gn)" "$(id -g)" >"$dir/group"
port_base=$((20000 + $$ % 20000))
hosts=()
start_host() {  # start_host <name> <port>: prints the sshlogin
  local home=$dir/$1
  mkdir -p "$home/.ssh" && chmod 700 "$home" "$home/.ssh"
  cp "$dir/client.pub" "$home/.ssh/authorized_keys" && chmod 600 "$home/.ssh/authorized_keys"
  # The sanitizers' settings of this test run, for the games the host starts.
  printf 'export ASAN_OPTIONS=%q UBSAN_OPTIONS=%q LSAN_OPTIONS=%q\n' "${ASAN_OPTIONS:-}" "${UBSAN_OPTIONS:-}" \
    "${LSAN_OPTIONS:-}" >"$home/.bashrc"
  printf '%s:x:%s:%s:sweep test host:%s:/bin/bash\n' "$(id -un)" "$(id -u)" "$(id -g)" "$home" >"$dir/$1.passwd"
  LD_PRELOAD=libnss_wrapper.so NSS_WRAPPER_PASSWD="$dir/$1.passwd" NSS_WRAPPER_GROUP="$dir/group" \
    dropbear -F -E -s -p "127.0.0.1:$2" -r "$dir/hostkey" -P "$dir/$1.pid" 2>"$dir/$1.log" &
  servers+=($!)
}
ssh_login() {  # ssh_login <port>
  echo "2/ssh -p $1 -i $dir/client -o StrictHostKeyChecking=no -o UserKnownHostsFile=$dir/known_hosts 127.0.0.1"
}
start_host good $port_base
start_host other $((port_base + 1))
# The other host's game plays stage 1 on another layout: the same version, other state hashes.
mkdir -p "$dir/othergame" && cp "$game" "$dir/othergame/nozzle-dash" && cp -r "$root/assets" "$dir/othergame/assets"
sed -i 's/"Order": \[1, 2,/"Order": [2, 1,/' "$dir/othergame/assets/Confs/StageOrderA.json"
{ ssh_login $port_base; echo "$(ssh_login $((port_base + 1))) game=$dir/othergame"; } >"$dir/hosts"
for _ in $(seq 100); do
  ssh -p $port_base -i "$dir/client" -o StrictHostKeyChecking=no -o UserKnownHostsFile="$dir/known_hosts" \
    -o BatchMode=yes 127.0.0.1 true 2>/dev/null && break
  sleep 0.1
done

killer "--seed 2 --stages 2-2 " "$dir/kills" &
killer_pid=$!
"$sweep" "${small[@]}" --out "$dir/remote" --hosts "$dir/hosts" --retries 3 >"$dir/remote.out" 2>"$dir/remote.err" ||
  fail "the ssh sweep failed: $(tail -3 "$dir/remote.err")"
wait "$killer_pid"
[ "$(grep -c "left out" "$dir/remote.err")" -eq 1 ] || fail "expected one host left out: $(grep "left out" "$dir/remote.err")"
grep "left out" "$dir/remote.err" | grep -q "game=\|$((port_base + 1))" || fail "the wrong host was left out"
grep "left out" "$dir/remote.err" | grep -q "state hashes differ" || fail "the reason is not the hashes"
# A killed try leaves no report and GNU parallel logs only a job's last try: the report below, the
# same as the local run's, can only come from the retry.
[ -s "$dir/kills" ] || fail "no job was killed mid-run"
for f in "$dir"/local/runs/*.json; do
  cmp -s "$f" "$dir/remote/runs/$(basename "$f")" || fail "$(basename "$f") differs from the local run's"
done

# --- a job that fails every try --------------------------------------------------------------
# An install whose game plays (the reference replays) but dies in every report of stage 20.
cat >"$dir/dying-game" <<EOF
#!/usr/bin/env bash
case " \$* " in *" --stages 20-20 "*) kill -SEGV \$\$ ;; esac
exec "$game" "\$@"
EOF
chmod +x "$dir/dying-game"
"$sweep" --game "$dir/dying-game" --seeds 4-4 --stages 19-20 --attempts 1 --retries 2 --out "$dir/failing" \
  2>"$dir/failing.err"
code=$?
[ "$code" -ne 0 ] || fail "a sweep whose job failed every try exited 0"
grep -q "1 job(s) failed after 2 retries" "$dir/failing.err" || fail "the failing sweep does not say so: $(tail -2 "$dir/failing.err")"
[ -s "$dir/failing/runs/s4-st19-19.json" ] || fail "the job that could run has no report"
[ ! -e "$dir/failing/runs/s4-st20-20.json" ] || fail "the failed job left a report"

# --- a game that does not load its assets ----------------------------------------------------
# It would play on, falling back where a template fails: the sweep refuses it before any job.
cp -r "$root/assets" "$dir/other-assets"
sed -i 's/"type": "Stage"/"type": "NoSuchType"/' "$dir/other-assets/Prefabs/Stages/Stage3.json"
"$sweep" "${small[@]}" --assets "$dir/other-assets" --out "$dir/mismatch" 2>"$dir/mismatch.err"
[ $? -eq 2 ] && grep -q "does not load the assets" "$dir/mismatch.err" ||
  fail "a game that does not load its assets was swept: $(tail -1 "$dir/mismatch.err")"
[ ! -e "$dir/mismatch/joblog" ] || fail "jobs ran on a game that does not load its assets"

# --- a folder keeps its sweep ------------------------------------------------------------------
"$sweep" "${small[@]}" --seeds 5-6 --out "$dir/local" 2>"$dir/other.err"
[ $? -eq 2 ] && grep -q "other seeds, stages or attempts" "$dir/other.err" ||
  fail "another sweep into the same folder was not refused: $(tail -1 "$dir/other.err")"

[ "$failures" -eq 0 ] && echo "sweep tests passed"
exit "$failures"
