#!/usr/bin/env bash
# --capture under Xvfb: five seconds of the bot's play make an mp4 that ffprobe reads as 200
# pictures at 40 fps with a sound stream that is not silent; a wrong file name is refused.
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$game" --capture "$work/clip.avi" --data-dir "$work" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a capture file not ending in .mp4 was not refused with code 2"

ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 540x960x24" "$game" --autoplay --seconds 5 \
  --capture "$work/clip.mp4" --data-dir "$work" >"$work/log" 2>&1 || { cat "$work/log"; fail "the capture run failed"; }
[ ! -e "$work/clip.mp4.part" ] || fail "the temporary file was left behind"
video=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames,r_frame_rate -of csv=p=0 "$work/clip.mp4")
[ "$video" = "40/1,200" ] || fail "expected 200 frames at 40/1 fps, ffprobe says '$video'"
audio=$(ffprobe -v error -select_streams a:0 -show_entries stream=codec_type -of csv=p=0 "$work/clip.mp4")
[ "$audio" = "audio" ] || fail "the capture has no sound stream"
peak=$(ffmpeg -hide_banner -i "$work/clip.mp4" -af volumedetect -f null - 2>&1 | sed -n 's/.*max_volume: \(-\?[0-9.]*\) dB/\1/p')
awk -v p="$peak" 'BEGIN { exit !(p != "" && p > -60) }' || fail "the capture's sound is silent (peak '$peak' dB)"
echo "capture: 200 frames at 40 fps with sound (peak $peak dB)"
