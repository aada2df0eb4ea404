#!/usr/bin/env bash
# docs/components.md is what --list-types prints: a type or field added, renamed or given another
# default without the document made again fails here.
source "$(dirname "$0")/game_run.sh"
doc="$(dirname "$0")/../../docs/components.md"

"$game" --list-types --assets "$source_assets" >"$work/types.md" 2>"$work/err" || fail "--list-types failed:"$'\n'"$(cat "$work/err")"
grep -q '^## Obstacle$' "$work/types.md" || fail "--list-types printed no Obstacle"
diff -u "$doc" "$work/types.md" >"$work/diff" ||
  fail "docs/components.md is stale; make it again with: nozzle-dash --list-types > docs/components.md"$'\n'"$(head -40 "$work/diff")"

[ $failures -eq 0 ] && echo "components_doc: all passed"
exit $((failures > 0))
