#!/bin/sh
# Makes the UI toolkit's sample video, assets/Videos/ToolkitSample.mp4: eight seconds of the bot
# playing stage 2 from launch (splash included), at a quarter of the window's area, with the game's
# own sound, recorded by the game's --capture. Run from the repository root after a build:
#     tools/video/make_sample_clip.sh [path/to/nozzle-dash]
set -eu
game=${1:-build/rel/app/nozzle-dash}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
xvfb-run -a -s "-screen 0 540x960x24" "$game" --capture assets/Videos/ToolkitSample.mp4 \
  --seconds 8 --window 270x480 --autoplay --stage 2 --seed 7 --data-dir "$data"
