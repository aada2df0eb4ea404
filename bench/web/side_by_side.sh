#!/usr/bin/env bash
# The page's frame beside the desktop build's, in one sitting: stage 20 in play with the bot, each
# of the three measured in turn, RUNS times:
#   bench/web/side_by_side.sh <desktop nozzle-dash> <page address> [runs]
# - desktop headless: frames back to back, nothing drawn (--headless --frame-times)
# - desktop window under Xvfb: frames 1/40 s apart, drawn with software OpenGL as the page's
#   WebGL is drawn here (SwiftShader), at the page's size
# - the page in headless chromium (bench/web/page_timing.mjs)
# Prints each run's mean update and draw in ms, and the page's update over each desktop one.
set -euo pipefail
game=${1:?usage: side_by_side.sh <desktop nozzle-dash> <page address> [runs]}
address=${2:?usage: side_by_side.sh <desktop nozzle-dash> <page address> [runs]}
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mean() { # mean <times.json> <update_ms|draw_ms>
  python3 -c 'import json, sys; v = json.load(open(sys.argv[1]))[sys.argv[2]]; print(f"{sum(v) / len(v):.3f}")' "$1" "$2"
}
report() { # report <name> <times.json>
  printf '%-18s update %s  draw %s\n' "$1" "$(mean "$2" update_ms)" "$(mean "$2" draw_ms)"
}

for run in $(seq "$runs"); do
  echo "run $run"
  "$game" --headless --autoplay --stage 20 --seconds 25 --data-dir "$work/h$run" --frame-times "$work/h$run.json" >/dev/null 2>&1
  report "desktop headless" "$work/h$run.json"
  xvfb-run -a -s "-screen 0 1024x1024x24" "$game" --autoplay --stage 20 --seconds 25 --window 405x720 \
    --data-dir "$work/w$run" --frame-times "$work/w$run.json" >/dev/null 2>&1
  report "desktop window" "$work/w$run.json"
  node "$here/page_timing.mjs" "$address" 20 20 "$work/p$run.json" >/dev/null
  report "page" "$work/p$run.json"
  page=$(mean "$work/p$run.json" update_ms)
  python3 -c 'import sys; p, h, w = map(float, sys.argv[1:]); print(f"page update: {p / h:.2f}x the headless frame, {p / w:.2f}x the window'"'"'s update")' \
    "$page" "$(mean "$work/h$run.json" update_ms)" "$(mean "$work/w$run.json" update_ms)"
done
