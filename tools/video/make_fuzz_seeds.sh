#!/bin/sh
# Makes the video fuzz target's seed corpus (fuzz/corpus/video): six 64x64 frames of the game's
# own capture (H.264 and AAC in MP4), and the same clip re-wrapped by ffmpeg as MPEG-4 Part 2 in
# Matroska, so the fuzzer starts from two containers and three codecs. Run from the repository
# root after a build:  tools/video/make_fuzz_seeds.sh [path/to/nozzle-dash]
set -eu
game=${1:-build/rel/app/nozzle-dash}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
xvfb-run -a -s "-screen 0 540x960x24" "$game" --capture fuzz/corpus/video/capture.mp4 --frames 6 \
  --window 64x64 --autoplay --data-dir "$data"
ffmpeg -v error -y -i fuzz/corpus/video/capture.mp4 -c:v mpeg4 -c:a copy fuzz/corpus/video/mpeg4.mkv
