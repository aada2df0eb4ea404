#!/usr/bin/env bash
# --map: every layout 1 to 20 draws without a display, and no two pictures are the same; a layout
# that does not exist, or a wrong --out, is one clear line and a non-zero exit.
source "$(dirname "$0")/game_run.sh"

for n in $(seq 1 20); do
  env -u DISPLAY "$game" --map "$n" --out "$work/layout$n.png" --data-dir "$work/data" >/dev/null 2>"$work/err$n" ||
    fail "layout $n: $(cat "$work/err$n")"
  [ "$(head -c 8 "$work/layout$n.png" 2>/dev/null | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "layout $n: no PNG"
done
# A picture the player asked for gets the usual mode (saves stay 0600).
(umask 022 && env -u DISPLAY "$game" --map 2 --out "$work/shared.png" --data-dir "$work/data" >/dev/null 2>&1)
[ "$(stat -c %a "$work/shared.png")" = 644 ] || fail "the map under umask 022 has mode $(stat -c %a "$work/shared.png")"
distinct=$(md5sum "$work"/layout*.png | cut -d' ' -f1 | sort -u | wc -l)
[ "$distinct" -eq 20 ] || fail "only $distinct of the 20 layout pictures differ"

out=$("$game" --map 77 --out "$work/none.png" --data-dir "$work/data" 2>&1)
[ $? -eq 2 ] || fail "--map 77 did not exit 2 (a layout that does not exist is a wrong value)"
printf '%s\n' "$out" | grep -q "layout 77 (Prefabs/Stages/Stage77) does not exist" || fail "no clear message for layout 77: $out"
[ ! -e "$work/none.png" ] || fail "a picture was written for a missing layout"
"$game" --map 3 --out "$work/map.jpg" >/dev/null 2>&1
[ $? -eq 2 ] || fail "--out map.jpg was accepted"
"$game" --map 3 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--map without --out was accepted"

[ $failures -eq 0 ] && echo "layout_maps: all passed"
exit $((failures > 0))
