#!/usr/bin/env bash
# When no scene can be played (a broken player template, a broken first layout, a broken game
# scene), a headless run ends at once with exit code 1 and one line naming the broken file.
source "$(dirname "$0")/game_run.sh"

# break <file under assets> <expected text of the message>
while IFS='|' read -r broken expected; do
  case_dir="$work/$(echo "$broken" | tr '/' '_')"
  mkdir -p "$case_dir/data"
  cp -r "$source_assets" "$case_dir/assets"
  printf '{"name": "Broken", "components": [{"type": "NoSuchType"}]}\n' >"$case_dir/assets/$broken"
  out=$(timeout 60 "$game" --headless --seconds 30 --stage 1 --assets "$case_dir/assets" --data-dir "$case_dir/data" 2>&1)
  code=$?
  [ "$code" -eq 1 ] || fail "$broken: exited $code, expected 1"
  summary=$(printf '%s\n' "$out" | grep '^nozzle-dash: nothing can be played')
  [ "$(printf '%s\n' "$summary" | grep -c .)" -eq 1 ] || fail "$broken: not one 'nothing can be played' line: $summary"
  printf '%s\n' "$summary" | grep -q -F "$expected" || fail "$broken: the line does not name $expected: $summary"
done <<'CASES'
Prefabs/Humans/PlayerUnit.json|Prefabs/Humans/PlayerUnit
Prefabs/Stages/Stage1.json|Prefabs/Stages/Stage1
Scenes/GameScene.json|Scenes/GameScene.json
Scenes/BootScene.json|Scenes/BootScene.json
CASES

[ "$failures" -eq 0 ] && echo "nothing to play: all cases pass"
exit "$failures"
