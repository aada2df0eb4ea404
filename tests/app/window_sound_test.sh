#!/usr/bin/env bash
# 60 s of the bot's play in the window, its sound written by SDL's disk driver as the device would
# play it (float stereo): overlapping effects and the music are limited, never at full scale.
source "$(dirname "$0")/game_run.sh"
played=$work/played.raw
mkdir "$work/data"
# As in the window smoke test: the X and GL libraries SDL loads are unloaded before the leak check,
# so their allocations cannot be told from ours; this test is about the sound.
ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$played xvfb-run -a -s "-screen 0 540x960x24" \
  "$game" --autoplay --stage 3 --seconds 60 --data-dir "$work/data" >"$work/out" 2>&1 ||
  fail "the windowed run exited $?: $(tail -3 "$work/out")"
frames=$(($(stat -c %s "$played") / 8))
[ "$frames" -ge $((44100 * 50)) ] || fail "only $frames frames of sound for 60 s of play"
read -r peak loud <<<"$(od -An -v -tf4 -w4 "$played" | awk '
  { v = $1 < 0 ? -$1 : $1; if (v > peak) peak = v; if (v > 0.5) loud++ }
  END { printf "%.6f %d\n", peak, loud }')"
echo "window_sound: $frames frames, peak $peak, $loud samples above half scale"
awk -v p="$peak" 'BEGIN { exit !(p <= 0.9441) }' || fail "the mix reached $peak, over the limiter's ceiling 0.944"
awk -v p="$peak" 'BEGIN { exit !(p > 0.2) }' || fail "the mix peaked at $peak only: was anything heard?"

[ $failures -eq 0 ] && echo "window_sound: all passed"
exit $((failures > 0))
