#!/usr/bin/env bash
# --check-assets: the shipped assets are clean (exit 0); a copy broken in six ways lists each
# problem with its file and JSON path and exits 1, and the game itself still plays that copy.
source "$(dirname "$0")/game_run.sh"
assets=$2

out=$("$game" --check-assets --assets "$assets" 2>&1)
[ $? -eq 0 ] || fail "the shipped assets are not clean:"$'\n'"$out"

broken=$work/assets
cp -r "$assets" "$broken"
rm "$broken/Prefabs/Stages/Stage7.json"                                                     # a missing layout
sed -i 's/"_isActiveDefault"/"_isActiveDefalt"/' "$broken/Prefabs/Stages/Stage5.json"        # a wrong field
sed -i 's|"@Zones/Zone2:StageZone"|"@Zones/Zone9:StageZone"|' "$broken/Prefabs/Stages/Stage6.json"  # a dangling reference
sed -i 's/"tag": "Goal"/"tag": "Gaol"/' "$broken/Prefabs/Stages/Stage8.json"                 # a tag no code knows
sed -i 's/"Confs\/StageColorSnow"/"Confs\/StageColorSlush"/' "$broken/Prefabs/Stages/Stage13.json"  # a missing asset
sed -i '/^msgid "NEXT"$/,/^$/d' "$broken/Text/Locale/ja.po"                                 # a text with no Japanese
out=$("$game" --check-assets --assets "$broken" 2>&1)
code=$?
[ $code -eq 1 ] || fail "the broken copy exited $code, expected 1"
for want in \
  "Confs/StageOrderA.json at /Order/6: layout 7 has no file Prefabs/Stages/Stage7.json" \
  "Prefabs/Stages/Stage5.json at /children/3/children/0/components/0/_isActiveDefalt: StageZone has no field '_isActiveDefalt'" \
  "Prefabs/Stages/Stage6.json at /components/0/_groups/1" \
  "Prefabs/Stages/Stage8.json at /children/4/tag: unknown tag 'Gaol'" \
  "Prefabs/Stages/Stage13.json at /components/0/_config: asset 'Confs/StageColorSlush' is missing" \
  'Prefabs/UI/GameHud.json at /children/11/children/3/children/0/components/1/_text: the text "NEXT" has no Japanese translation'; do
  printf '%s\n' "$out" | grep -qF "$want" || fail "no line with '$want' in:"$'\n'"$out"
done

# The hint signs, walked in both stage orders: a first layout whose sign names no template (so it
# lacks the bridge's), a sign whose text is not its template's, and an order that brings a mechanic first in another layout (B plays
# layout 10, which holds the first bomb and expander of that order but no signs for them, fifth).
hints=$work/hints
cp -r "$assets" "$hints"
sed -i 's|"_mechanic": "Prefabs/Props/Bridge"|"_mechanic": "Prefabs/Props/Bridges"|' "$hints/Prefabs/Stages/Stage2.json"
sed -i 's/Crates fill the bag: a stronger shot"/Crates!"/' "$hints/Prefabs/Stages/Stage3.json"
sed -i 's/\[1, 3, 2, 4, 5, 7, 6, 9, 8, 10,/[1, 3, 2, 4, 10, 7, 6, 9, 8, 5,/' "$hints/Confs/StageOrderB.json"
out=$("$game" --check-assets --assets "$hints" 2>&1)
[ $? -eq 1 ] || fail "the copy with missing hint signs was not refused"
for want in \
  "Prefabs/Stages/Stage2.json at /children: layout 2 is where Confs/StageOrderA first brings Prefabs/Props/Bridge (stage 2), but it has no hint sign for it" \
  "Prefabs/Stages/Stage2.json at /children: layout 2 is where Confs/StageOrderB first brings Prefabs/Props/Bridge (stage 3)" \
  "Prefabs/Stages/Stage10.json at /children: layout 10 is where Confs/StageOrderB first brings Prefabs/Props/BombProp (stage 5)" \
  "Prefabs/Stages/Stage10.json at /children: layout 10 is where Confs/StageOrderB first brings Prefabs/Props/Expander (stage 5)" \
  "Stage2.json at /children/8/children/0/overrides/HintSign/_mechanic: the hint sign names 'Prefabs/Props/Bridges', which is no template with a Hint" \
  "the hint sign for Prefabs/Props/AmmoBox says 'Crates!' but its template's Hint says 'Crates fill the bag: a stronger shot'"; do
  printf '%s\n' "$out" | grep -qF "$want" || fail "no line with '$want' in:"$'\n'"$out"
done
[ "$(printf '%s\n' "$out" | grep -c "StageOrderA first brings")" -eq 1 ] || fail "order A has other missing signs than the bridge's:"$'\n'"$out"

# The game falls back as before: stage 7 plays layout 1 and says why.
data=$work/data
mkdir "$data"
out=$("$game" --headless --stage 7 --seconds 3 --assets "$broken" --data-dir "$data" 2>&1)
[ $? -eq 0 ] || fail "the game did not run on the broken copy:"$'\n'"$out"
printf '%s\n' "$out" | grep -q "Prefabs/Stages/Stage7 cannot be loaded" || fail "no fallback message for Stage7 in:"$'\n'"$out"

# What play refuses the checker lists too, with its file and path, and it never aborts: a value
# against its rule, settings out of range, an animation clip that does not exist, a video that
# does not decode, a component type that is no text, a value nested too deep, a required field
# left out.
refused=$work/refused
cp -r "$assets" "$refused"
sed -i 's/"type": "NavMeshAgent", "_radius": 0.3/"type": "NavMeshAgent", "_radius": 0/' "$refused/Prefabs/Humans/EnemyNormal.json"
sed -i 's/"fillRate": 0.9/"fillRate": 2/' "$refused/Settings/ads.json"
sed -i 's|"clip": "Human/Walk"|"clip": "Human/Stroll"|' "$refused/Animations/Human.json"
head -c 600 "$assets/Videos/ToolkitSample.mp4" >"$refused/Videos/ToolkitSample.mp4"
sed -i 's/"type": "Rigidbody"/"type": 5/' "$refused/Prefabs/Humans/EnemyFast.json"
sed -i 's|"_rigidbody": "@:Rigidbody", "_collider": "@:BoxCollider"|"_collider": "@:BoxCollider"|' "$refused/Prefabs/Props/AmmoBox.json"
{ printf '{"name": "Deep", "children": [{"name": "x", "tag": '; head -c 100000 /dev/zero | tr '\0' '['; head -c 100000 /dev/zero | tr '\0' ']'; printf '}]}'; } >"$refused/Prefabs/Props/Deep.json"
out=$(timeout 120 "$game" --check-assets --assets "$refused" 2>&1)
code=$?
[ $code -eq 1 ] || fail "the copy with refused files exited $code, expected 1:"$'\n'"$(printf '%s\n' "$out" | tail -3)"
for want in \
  "Prefabs/Humans/EnemyNormal.json at /components/3/_radius: must be a number above 0" \
  "Settings/ads.json at /fillRate: must be a number from 0 to 1" \
  "Animations/Human.json at /_states/1/clip: there is no clip 'Human/Stroll'" \
  "Videos/ToolkitSample.mp4" \
  "Prefabs/Humans/EnemyFast.json at /components/1" \
  "Prefabs/Props/Deep.json: nests values deeper than 512 levels" \
  "Prefabs/Props/AmmoBox.json at /components/5: Obstacle needs '_rigidbody'"; do
  printf '%s\n' "$out" | grep -qF "$want" || fail "no line with '$want' in:"$'\n'"$out"
done

[ $failures -eq 0 ] && echo "check_assets: all passed"
exit $((failures > 0))
