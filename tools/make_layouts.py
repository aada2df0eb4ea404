#!/usr/bin/env python3
"""Writes the stage layouts Stage5 ... Stage20 under assets/Prefabs/Stages, and the hint signs of
every layout, the hand-made Stage1 ... Stage4 included.

Each course is described below in a few lines (floors, gaps, zones, props); the helpers turn that
into the prefab JSON the game loads, so every layout shares the same camera rig, goal and wiring
conventions. Run it from the repository root after editing a course:  python3 tools/make_layouts.py

Hint signs: a template that carries a Hint component is a mechanic. In every stage order, the first
layout that holds a mechanic gets a sign with its hint, a few metres before where it first stands;
the text is the template's, so a new kind of object brings its own hint.
"""
import glob
import json
import os
import sys

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
OUT = os.path.join(ASSETS, "Prefabs", "Stages")
HAND_MADE = (1, 2, 3, 4)  # written by hand; only their "Hints" node is the generator's
HINT_SIGN = "Prefabs/UI/HintSign"
SIGN_LEAD = 4.0      # a sign stands this far before the first of its mechanic
SIGN_SPACING = 3.0   # signs of one layout are at least this far apart along the course
SIGN_HALF_WIDTH = 3.2
SIGN_NEAREST = 2.5   # nearer the start the runner would stand on the sign and hide it
PREFAB = {
    "N": "Prefabs/Humans/EnemyNormal",
    "L": "Prefabs/Humans/EnemyLarge",
    "F": "Prefabs/Humans/EnemyFast",
    "X": "Prefabs/Humans/EnemyExtraLarge",
    "S": "Prefabs/Humans/EnemyShooter",
}
PROP = {
    "ammo": "Prefabs/Props/AmmoBox",
    "ammoLow": "Prefabs/Props/AmmoBoxLow",
    "ammoMid": "Prefabs/Props/AmmoBoxMedium",
    "ammoHigh": "Prefabs/Props/AmmoBoxHigh",
    "expander": "Prefabs/Props/Expander",
    "bomb": "Prefabs/Props/BombProp",
}
# Theme: colour configuration and the two ground materials that alternate along the course.
THEME = {
    "day": (None, "Ground", "GroundAlt"),
    "morning": ("StageColorMorning", "GroundMoss", "GroundMossAlt"),
    "desert": ("StageColorDesert", "GroundSand", "GroundSandAlt"),
    "snow": ("StageColorSnow", "GroundSnow", "GroundSnowAlt"),
    "dusk": ("StageColorDusk", "Ground", "GroundAlt"),
    "night": ("StageColorNight", "Ground", "GroundAlt"),
    "neon": ("StageColorNeon", "GroundNeon", "GroundNeonAlt"),
}
BRIDGE_LENGTH = 4.0  # the bridge template's five planks, one metre apart
BOARD_LENGTH = 4.0   # a falling board's square
FLOOR_LIFT = 0.01    # a floor overlapping the one before is drawn 1 cm higher (see box)


def course_pieces():
    """The set pieces by the name a course places them by: every template under Prefabs/Props whose
    CoursePiece gives a _layoutName, so a new kind of piece brings its own name."""
    pieces = {}
    for path in sorted(glob.glob(os.path.join(ASSETS, "Prefabs", "Props", "*.json"))):
        with open(path) as f:
            components = json.load(f).get("components", [])
        for c in components:
            if c.get("type") == "CoursePiece" and c.get("_layoutName"):
                pieces[c["_layoutName"]] = "Prefabs/Props/" + os.path.splitext(os.path.basename(path))[0]
    return pieces


PIECE = course_pieces()
# What a switch's push calls on each contraption it drives.
PUSH_METHOD = {"gate": ("GimmickGate", "OnPushButton"), "ball": ("GimmickBullet", "OnPushButton"),
               "machine": ("GimmickVacuumMachine", "OnSwitchPushed")}


def box(name, position, scale, material, layer="Ground", collider=True, lift=0.0):
    """lift: the drawn box rises this far above its collider, so two floors that overlap in one
    plane do not flicker where they meet; what stands and walks on it is unchanged."""
    components = [{"type": "BoxCollider"}] if collider else []
    renderer = {"type": "MeshRenderer", "_mesh": "Box", "_material": {"asset": "Materials/Stages/" + material}}
    node = {"name": name, "transform": {"position": position, "scale": scale}, "components": components}
    if lift:
        node["children"] = [{"name": "Top", "transform": {"position": [0, lift, 0]}, "components": [renderer]}]
    else:
        components.append(renderer)
    if layer:
        node["layer"] = layer
    return node


def camera_rig():
    def camera(name, offset, priority, damping, fov):
        return {"name": name, "transform": {"position": offset},
                "components": [{"type": "VirtualCamera", "_priority": priority, "_followOffset": offset,
                                "_damping": [damping] * 3, "_fieldOfView": fov}]}
    return {"name": "CameraRig",
            "components": [{"type": "CameraController", "_playerCamera": "@CameraRig/PlayerCamera:VirtualCamera",
                            "_bulletCamera": "@CameraRig/BulletCamera:VirtualCamera"}],
            "children": [camera("PlayerCamera", [0, 9, -8], 10, 0.3, 60), camera("BulletCamera", [0, 12, -7], 5, 0.4, 62)]}


def goal(x, z, width):
    half = width / 2
    posts = [("PostL", [-half, 1.5, 0], [0.4, 3, 0.4]), ("PostR", [half, 1.5, 0], [0.4, 3, 0.4]),
             ("Bar", [0, 3, 0], [width + 0.4, 0.4, 0.4]), ("Line", [0, 0.01, 0], [width, 0.02, 1])]
    children = [{"name": "Volume", "tag": "Goal", "transform": {"scale": [width, 4, 2]},
                 "components": [{"type": "BoxCollider", "_isTrigger": True, "_center": [0, 0.5, 0]}]}]
    for name, position, scale in posts:
        children.append(box(name, position, scale, "Goal", layer=None, collider=False))
    return {"name": "Goal", "tag": "Goal", "transform": {"position": [x, 0, z]},
            "components": [{"type": "Goal", "_confetti": {"asset": "Prefabs/Props/GoalConfetti"}}], "children": children}


class Zone:
    """One zone: its enemy groups, how it wakes, and what it wires when it is clean.

    start: "trigger" (active from the start, walks when the runner crosses `trigger_z`),
           "chain"   (woken by the previous zone and walks at once),
           "stand"   (woken by the previous zone, walks when the runner crosses `trigger_z`),
           "wave"    (a numbered wave woken by the previous zone).
    groups: lists of (kind letter, x, z[, "stay"]).
    """

    def __init__(self, start, groups, trigger_z=None, trigger_x=0.0, trigger_width=8.0, props=()):
        self.start, self.groups, self.trigger_z = start, groups, trigger_z
        self.trigger_x, self.trigger_width, self.props = trigger_x, trigger_width, props
        self.wired = []  # (target path, method) filled by the course


def zone_node(index, zone, name, previous):
    component = {"type": "StageZone", "_isActiveDefault": zone.start == "trigger", "_asWave": zone.start == "wave",
                 "_runOnActivate": zone.start in ("chain", "wave")}
    if previous:
        component["_prevGroup"] = "@Zones/" + previous + ":StageZone"
    if zone.wired:
        component["_stageBlockEvent"] = [{"target": target, "method": "OnGroupEvent"} for target in zone.wired]
    children = []
    for g, members in enumerate(zone.groups, start=1):
        enemies = []
        for e, member in enumerate(members, start=1):
            kind, x, z = member[:3]
            enemy = {"prefab": PREFAB[kind], "name": "Z%dG%dE%d" % (index, g, e), "transform": {"position": [x, 0, z]}}
            if "stay" in member[3:]:
                enemy["overrides"] = {"Enemy": {"_mode": "Stay"}}
            enemies.append(enemy)
        children.append({"name": "Group%d" % g, "components": [{"type": "EnemyGroup"}], "children": enemies})
    if zone.start in ("trigger", "stand"):
        for g in range(1, len(zone.groups) + 1):
            children.append({
                "name": "Activation%d" % g, "tag": "EnemyGroupActivation",
                "transform": {"position": [zone.trigger_x, 0, zone.trigger_z], "scale": [zone.trigger_width, 3, 1]},
                "components": [{"type": "BoxCollider", "_isTrigger": True, "_center": [0, 0.5, 0]},
                               {"type": "EnemyActivator", "_group": "@Zones/%s/Group%d:EnemyGroup" % (name, g),
                                "_mode": "StartMove"}]})
    children += prop_nodes(zone.props, "Z%dP" % index)
    return {"name": name, "components": [component], "children": children}


def prop_nodes(props, prefix):
    return [{"prefab": PROP[kind], "name": "%s%d" % (prefix, i), "transform": {"position": [x, 0, z]}}
            for i, (kind, x, z) in enumerate(props, start=1)]


def zone_names(zones):
    names, waves = [], 0
    for i, zone in enumerate(zones, start=1):
        if zone.start == "wave":
            waves += 1
            names.append("Wave%d" % waves)
        else:
            names.append("Zone%d" % i)
    return names


def set_piece_nodes(pieces):
    """pieces: (kind, x, z[, yaw]); a "switch" takes the names of the pieces it drives as a fifth item."""
    nodes, counts = [], {}
    for piece in pieces:
        kind, x, z = piece[:3]
        yaw = piece[3] if len(piece) > 3 else 0
        counts[kind] = counts.get(kind, 0) + 1
        node = {"prefab": PIECE[kind], "name": "%s%d" % (kind.capitalize(), counts[kind]),
                "transform": {"position": [x, 0, z], "rotation": [0, yaw, 0]}}
        if kind == "switch":
            wiring = []
            for driven in piece[4]:
                component, method = PUSH_METHOD[driven.rstrip("0123456789").lower()]
                wiring.append({"target": "@SetPieces/%s:%s" % (driven, component), "method": method})
            node["overrides"] = {"GimmickSwitch": {"_onPushEvent": wiring}}
        nodes.append(node)
    return nodes


def course(number, theme, floors, zones, goal_at, props=(), bridges=(), coins=None, route=(), pieces=()):
    """floors: (x, z from, z to, width); bridges: (x, z, zone index that raises it);
    coins: (zone index that shows them, x, z first, count); route: (x, z) turns of the middle line;
    pieces: watch towers, falling boards and gimmicks (see set_piece_nodes)."""
    config, ground, ground_alt = THEME[theme]
    names = zone_names(zones)
    for i, (x, z, zone_index) in enumerate(bridges, start=1):
        zones[zone_index - 1].wired.append("@Bridge%d:Bridge" % i)
    if coins:
        zones[coins[0] - 1].wired.append("@Coins:ObjectActivator")
    stage = {"type": "Stage", "_startPosition": "@Start", "_cameraController": "@CameraRig:CameraController",
             "_groups": ["@Zones/%s:StageZone" % n for n in names], "_obstacles": "@Obstacles"}
    if config:
        stage["_config"] = {"asset": "Confs/" + config}
    lifts = floor_lifts(floors)
    floor_nodes = [box("Floor%d" % i, [x, -0.5, (z0 + z1) / 2], [w, 1, z1 - z0], ground if i % 2 else ground_alt,
                       lift=lifts[i - 1])
                   for i, (x, z0, z1, w) in enumerate(floors, start=1)]
    children = [
        {"name": "Course",
         "components": [{"type": "NavMeshSurface", "_agentRadius": 0.4, "_agentHeight": 1.8, "_agentClimb": 0.3,
                         "_agentMaxSlope": 40}, {"type": "NavMeshBuilder"}],
         "children": floor_nodes},
        {"name": "Start", "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0]}},
        camera_rig(),
        {"name": "Zones", "children": [zone_node(i, zone, names[i - 1], names[i - 2] if i > 1 else None)
                                       for i, zone in enumerate(zones, start=1)]},
        goal(goal_at[0], goal_at[1], goal_at[2] if len(goal_at) > 2 else 8),
    ]
    if route:
        children.append({"name": "Route", "children": [{"name": "Turn%d" % i, "transform": {"position": [x, 0, z]}}
                                                       for i, (x, z) in enumerate(route, start=1)]})
    for i, (x, z, _) in enumerate(bridges, start=1):
        children.append({"prefab": "Prefabs/Props/Bridge", "name": "Bridge%d" % i, "transform": {"position": [x, -0.15, z]}})
    if pieces:
        children.append({"name": "SetPieces", "children": set_piece_nodes(pieces)})
    children.append({"name": "Obstacles", "children": prop_nodes(props, "Prop")})
    if coins:
        _, x, z, count = coins
        children.append({"name": "Coins",
                         "components": [{"type": "ObjectActivator", "_deplay": 0.5,
                                         "_stageBlocks": ["@Zones/%s:StageZone" % names[coins[0] - 1]]}],
                         "children": [{"prefab": "Prefabs/Props/Coin", "name": "Coin%d" % i,
                                       "transform": {"position": [x, 0, z + 1.5 * (i - 1)]}}
                                      for i in range(1, count + 1)]})
    return {"name": "Stage%d" % number, "components": [stage], "children": children}


def overlaps(a, b):
    """Whether two floors (x, z from, z to, width) share ground, as at a bend."""
    (ax, az0, az1, aw), (bx, bz0, bz1, bw) = a, b
    return min(az1, bz1) > max(az0, bz0) and abs(ax - bx) < (aw + bw) / 2


def floor_lifts(floors):
    """Each floor that overlaps the one before, unless that one is lifted already, is lifted."""
    lifts = [0.0]
    for before, floor in zip(floors, floors[1:]):
        lifts.append(FLOOR_LIFT if not lifts[-1] and overlaps(before, floor) else 0.0)
    return lifts


def row(kind, xs, z, *flags):
    return [(kind, x, z) + flags for x in xs]


def gap_floors(x, width, z0, gaps, z_end, length=BRIDGE_LENGTH):
    """A straight run from z0 to z_end cut by gaps (for bridges or falling boards) starting at each z of `gaps`."""
    floors, z = [], z0
    for g in gaps:
        floors.append((x, z, g, width))
        z = g + length
    floors.append((x, z, z_end, width))
    return floors


def layouts():
    L = {}
    # 5: props. A wide yard of every prop kind, a handful of walkers to spend them on.
    L[5] = course(5, "morning", [(0, -4, 30, 12), (0, 30, 62, 10), (0, 62, 90, 12)],
                  [Zone("trigger", [row("N", [-3, 0, 3], 16) + [("L", 0, 20)]], trigger_z=9, trigger_width=12,
                        props=[("ammoLow", -4, 12), ("ammoMid", 4, 12)]),
                   Zone("chain", [row("N", [-2, 2], 40) + row("L", [-1.5, 1.5], 44)], props=[("bomb", 0, 33)]),
                   Zone("stand", [row("N", [-3, 3], 74) + row("L", [-1.5, 1.5], 78)], trigger_z=66, trigger_width=12,
                        props=[("ammo", -4, 64), ("ammoMid", 4, 64)])],
                  (0, 86, 12), props=[("expander", 0, 5), ("ammoLow", -3, 22), ("ammoLow", 3, 22), ("ammoHigh", 0, 26)],
                  coins=(2, 0, 48, 6))
    # 6: the bends. The course steps right and back, chasers come from behind each bend.
    L[6] = course(6, "desert", [(0, -4, 36, 8), (3, 28, 70, 8), (0, 64, 100, 10)],
                  [Zone("trigger", [row("N", [-2, 0, 2], 16), [("F", 0, 24)]], trigger_z=8),
                   Zone("chain", [row("N", [1.5, 4.5], 46) + row("F", [3], 52)]),
                   Zone("stand", [row("L", [-2, 0, 2], 84) + row("F", [0], 88)], trigger_z=74)],
                  (0, 96), props=[("ammoLow", -2, 5), ("ammoMid", 5, 38), ("ammoMid", 0, 72)],
                  route=[(0, 28), (3, 36), (3, 64), (0, 70)],
                  coins=(2, 3, 56, 5), pieces=[("tower", -2.8, 10), ("tower", 5.8, 60)])
    # 7: the first gap. Two large figures hold the bridge; a shooter stands beyond it.
    L[7] = course(7, "morning", gap_floors(0, 9, -4, [30], 90),
                  [Zone("trigger", [row("N", [-2, 2], 16) + [("L", -1.5, 22), ("L", 1.5, 22)]], trigger_z=9, trigger_width=9),
                   Zone("stand", [[("S", 0, 52, "stay")] + row("N", [-2.5, 2.5], 50)], trigger_z=40, trigger_width=9),
                   Zone("chain", [row("L", [-2, 2], 70) + row("F", [0], 74)])],
                  (0, 86), props=[("ammoMid", -3, 6), ("ammoHigh", 3, 12), ("expander", 0, 26)], bridges=[(0, 30, 1)],
                  coins=(2, 0, 58, 5))
    # 8: waves on a wide arena. Three numbered waves of walkers and runners, the last heavy.
    L[8] = course(8, "snow", [(0, -4, 18, 8), (0, 18, 66, 14), (0, 66, 80, 8)],
                  [Zone("trigger", [row("N", [-3, 0, 3], 24)], trigger_z=12),
                   Zone("wave", [row("N", [-5, -2, 2, 5], 40), row("F", [-3, 3], 46)]),
                   Zone("wave", [row("F", [-4, 0, 4], 50) + row("L", [-2, 2], 54)]),
                   Zone("wave", [row("L", [-4, 0, 4], 56)])],
                  (0, 76), props=[("ammoLow", -5, 30), ("ammoMid", 5, 30), ("bomb", 0, 34)], coins=(4, 0, 60, 5))
    # 9: narrows under fire. Shooters stand on the sides of a strip five metres wide.
    L[9] = course(9, "dusk", [(0, -4, 24, 9), (0, 24, 40, 5), (0, 44, 64, 5), (0, 64, 88, 10), (0, 92, 126, 10)],
                  [Zone("trigger", [row("N", [-2, 2], 16) + [("F", 0, 20)]], trigger_z=8, trigger_width=9),
                   Zone("stand", [[("S", -1.5, 46, "stay"), ("S", 1.5, 52, "stay")], row("N", [-1, 1], 40)],
                        trigger_z=30, trigger_width=5),
                   Zone("chain", [row("L", [-3, 0, 3], 74) + row("N", [-1, 1], 72) + row("S", [0], 82, "stay")]),
                   Zone("stand", [row("L", [-3, 0, 3], 98) + row("S", [0], 104, "stay")], trigger_z=90, trigger_width=10),
                   Zone("chain", [row("F", [-2, 2], 110) + row("L", [-1.5, 1.5], 114)])],
                  (0, 122), props=[("ammoMid", 0, 6), ("expander", 3, 14)], coins=(3, 0, 94, 4), bridges=[(0, 88, 3)],
                  pieces=[("board", 0, 42)])
    # 10: boss. A long course of two gaps, then an arena where an extra-large figure waits with guards.
    L[10] = course(10, "night", gap_floors(0, 10, -4, [34, 78], 96) + [(0, 96, 140, 16), (0, 140, 156, 8)],
                   [Zone("trigger", [row("N", [-3, 0, 3], 16) + row("F", [-2, 2], 22)], trigger_z=8, trigger_width=10),
                    Zone("stand", [row("L", [-2, 2], 56) + row("N", [-3, 0, 3], 52)], trigger_z=46, trigger_width=10),
                    Zone("wave", [row("N", [-5, -2, 2, 5], 108) + row("F", [-4, 4], 112)]),
                    Zone("wave", [[("X", 0, 124)] + row("S", [-5, 5], 126, "stay") + row("L", [-3, 3], 120)])],
                   (0, 152), props=[("expander", 0, 6), ("ammoHigh", -3, 28), ("ammoMid", 3, 28), ("bomb", 0, 70),
                                    ("ammoHigh", -5, 100), ("bomb", 5, 100)],
                   bridges=[(0, 34, 1), (0, 78, 2)], coins=(4, 0, 134, 6),
                   pieces=[("towerLink", 0, 100), ("tower", -6.5, 118), ("tower", 6.5, 118)])
    # 11: zig-zag. Two turns, and fast runners at every corner.
    L[11] = course(11, "neon", [(0, -4, 30, 7), (-4, 24, 48, 7), (-4, 52, 58, 7), (1, 52, 82, 7), (1, 86, 116, 7)],
                   [Zone("trigger", [row("F", [-2, 2], 18) + [("N", 0, 22)] + row("L", [-1.5, 1.5], 26)], trigger_z=8,
                         trigger_width=7),
                    Zone("chain", [row("F", [-5, -3], 42) + row("N", [-4], 46)]),
                    Zone("stand", [row("F", [-1, 1, 3], 72) + row("L", [-0.5, 2.5], 76)], trigger_z=62, trigger_x=1, trigger_width=7),
                    Zone("chain", [row("F", [-0.5, 2.5], 100) + row("L", [-0.5, 2.5], 104)])],
                   (1, 112, 7), props=[("ammoMid", 2, 12), ("ammoLow", -5, 34)], bridges=[(-4, 48, 2), (1, 82, 3)],
                   route=[(0, 24), (-4, 30), (-4, 52), (1, 58)], coins=(3, 1, 88, 4),
                   pieces=[("switch", 1, 61, 0, ["Gate1"]), ("gate", 1, 67)])
    # 12: double crossing. Each bridge waits for a heavy group; the far side rushes in.
    L[12] = course(12, "desert", gap_floors(0, 10, -4, [30, 62], 96),
                   [Zone("trigger", [row("L", [-2, 2], 20) + row("N", [-3, 0, 3], 16)], trigger_z=9, trigger_width=10),
                    Zone("stand", [row("L", [-3, 0, 3], 50) + [("S", 0, 56, "stay")]], trigger_z=40, trigger_width=10),
                    Zone("chain", [row("F", [-3, 3], 80) + row("L", [-3, 0, 3], 84) + row("N", [-1.5, 1.5], 78)])],
                   (0, 92), props=[("ammoHigh", 0, 8), ("ammoMid", -4, 36), ("bomb", 4, 38)],
                   bridges=[(0, 30, 1), (0, 62, 2)], coins=(3, 0, 88, 3),
                   pieces=[("towerLarge", -3, 72)])
    # 13: the gauntlet. A long strip four metres wide, shooters on pads to both sides.
    L[13] = course(13, "snow", [(0, -4, 16, 9), (0, 16, 46, 4), (0, 50, 70, 4), (0, 74, 84, 4), (-3.5, 36, 44, 3), (3.5, 56, 64, 3), (0, 84, 102, 9), (0, 106, 130, 9)],
                   [Zone("trigger", [row("N", [-2, 2], 12)], trigger_z=6, trigger_width=9),
                    Zone("stand", [[("S", -3.5, 40, "stay"), ("S", 3.5, 60, "stay")], row("N", [0], 30) + row("F", [0], 50)],
                         trigger_z=20, trigger_width=4),
                    Zone("chain", [row("L", [-2, 2], 92) + row("S", [0], 96, "stay")]),
                    Zone("chain", [row("L", [-2, 2], 114) + row("F", [0], 118)])],
                   (0, 126, 8), props=[("ammoMid", 0, 4)], coins=(3, 0, 108, 3), bridges=[(0, 102, 3)],
                   pieces=[("board", 0, 48), ("board", 0, 72)])
    # 14: four waves. Mixed kinds, each wave heavier than the last.
    L[14] = course(14, "dusk", [(0, -4, 20, 9), (0, 20, 74, 13), (0, 74, 90, 9)],
                   [Zone("trigger", [row("N", [-3, 0, 3], 14)], trigger_z=7, trigger_width=9),
                    Zone("wave", [row("N", [-5, -2.5, 0, 2.5, 5], 36)]),
                    Zone("wave", [row("F", [-4, 0, 4], 44) + row("L", [-4, -2, 2, 4], 48)]),
                    Zone("wave", [row("L", [-4, 0, 4], 52) + row("S", [-5, 5], 58, "stay") + row("L", [-2, 2], 62)])],
                   (0, 86), props=[("ammoHigh", 0, 26), ("bomb", -5, 28)], coins=(4, 0, 66, 4))
    # 15: the plaza. An extra-large figure and three shooters hold a wide square; the exit narrows.
    L[15] = course(15, "neon", [(0, -4, 22, 8), (0, 22, 60, 18), (0, 60, 94, 5)],
                   [Zone("trigger", [row("F", [-2, 2], 14) + row("N", [0], 18) + row("L", [-2, 2], 20)], trigger_z=8),
                    Zone("stand", [[("X", 0, 42)] + row("S", [-7, 0, 7], 52, "stay"),
                                   row("L", [-5, -2, 2, 5], 36) + row("F", [-4, 4], 40)],
                         trigger_z=26, trigger_width=18),
                    Zone("chain", [row("F", [-1, 1], 76) + row("N", [0], 80)])],
                   (0, 90, 5), props=[("ammoHigh", -6, 28), ("expander", 6, 28)], coins=(2, 0, 62, 4),
                   pieces=[("switch", 0, 24, 0, ["Ball1"]), ("ball", -7, 26)])
    # 16: the long bend left, chased all the way by heavy walkers.
    L[16] = course(16, "morning", [(0, -4, 34, 8), (-5, 28, 70, 8), (-9, 64, 118, 8)],
                   [Zone("trigger", [row("N", [-2, 0, 2], 14) + row("L", [-1.5, 1.5], 20)], trigger_z=7),
                    Zone("chain", [row("L", [-7, -5, -3], 48) + row("F", [-5], 54)]),
                    Zone("stand", [row("L", [-11, -9, -7], 86) + row("S", [-9], 94, "stay")],
                         trigger_z=76, trigger_x=-9),
                    Zone("chain", [row("L", [-10.5, -7.5], 102) + row("F", [-10, -8], 106)])],
                   (-9, 114), props=[("ammoMid", 2, 4), ("bomb", -6, 40)],
                   route=[(0, 28), (-5, 34), (-5, 64), (-9, 70)], coins=(3, -9, 80, 3),
                   pieces=[("switch", -5, 40, 0, ["Machine1"]), ("machine", -7.5, 50, 90)])
    # 17: the broken road. Three gaps, waves in between, and a board that gives way after the last bridge.
    L[17] = course(17, "night", gap_floors(0, 9, -4, [26, 56, 86], 94) + [(0, 98, 120, 9)],
                   [Zone("trigger", [row("N", [-2, 2], 14) + row("L", [0], 20)], trigger_z=7, trigger_width=9),
                    Zone("stand", [row("L", [-2.5, 2.5], 44) + row("F", [0], 40)], trigger_z=34, trigger_width=9),
                    Zone("wave", [row("F", [-3, 0, 3], 70) + row("S", [-1.5, 1.5], 80, "stay")]),
                    Zone("wave", [row("L", [-3, 0, 3], 100) + row("S", [0], 108, "stay")])],
                   (0, 116), props=[("ammoHigh", 0, 6), ("ammoMid", 3, 50)],
                   bridges=[(0, 26, 1), (0, 56, 2), (0, 86, 3)], coins=(4, 0, 110, 3),
                   pieces=[("board", 0, 96)])
    # 18: the firing line. Five zones and a shooter behind every group.
    L[18] = course(18, "desert", [(0, -4, 40, 10), (0, 40, 70, 7), (0, 74, 80, 7), (0, 80, 132, 11)],
                   [Zone("trigger", [row("N", [-3, 0, 3], 14) + row("S", [0], 22, "stay")], trigger_z=7, trigger_width=10),
                    Zone("chain", [row("F", [-3, 3], 32) + row("S", [-4, 4], 38, "stay")]),
                    Zone("stand", [row("L", [-2, 2], 60) + row("L", [-1, 1], 56) + row("S", [0], 66, "stay")], trigger_z=48,
                         trigger_width=7),
                    Zone("chain", [row("N", [-2, 0, 2], 88) + row("S", [-4, 4], 96, "stay")]),
                    Zone("chain", [row("L", [-3, 0, 3], 110) + row("S", [-4, 4], 118, "stay")])],
                   (0, 128), props=[("ammoHigh", 0, 6)], coins=(5, 0, 120, 3), bridges=[(0, 70, 3)],
                   pieces=[("towerLink", 0, 26), ("tower", -2.3, 56), ("towerLink", 0, 102)])
    # 19: switchbacks. A narrow course that turns three times, fast runners on every leg.
    L[19] = course(19, "snow", [(0, -4, 26, 6), (5, 20, 30, 6), (5, 34, 50, 6), (0, 44, 56, 6), (0, 60, 66, 6), (0, 70, 76, 6),
                                  (5, 70, 100, 6), (5, 104, 130, 6)],
                   [Zone("trigger", [row("F", [-1.5, 1.5], 14) + row("N", [0], 18)], trigger_z=6, trigger_width=6),
                    Zone("chain", [row("F", [4, 6], 36) + row("L", [4, 6], 40)]),
                    Zone("chain", [row("F", [-1, 1], 60) + row("L", [-1, 1], 64)]),
                    Zone("stand", [row("F", [4, 6], 88) + row("S", [5], 98, "stay")], trigger_z=80, trigger_x=5,
                         trigger_width=6),
                    Zone("chain", [row("F", [4, 6], 112) + row("L", [4, 6], 116)])],
                   (5, 126, 6), props=[("ammoMid", 0, 4)], bridges=[(0, 66, 3), (5, 100, 4)],
                   route=[(0, 20), (5, 26), (5, 44), (0, 50), (0, 70), (5, 76)], coins=(4, 5, 90, 3),
                   pieces=[("board", 5, 32), ("board", 0, 58)])
    # 20: boss. The longest course: a gap, a bend, four waves, and two extra-large figures at the end.
    L[20] = course(20, "neon", gap_floors(0, 10, -4, [36], 80) + [(5, 74, 120, 12), (5, 124, 176, 18), (5, 176, 192, 8)],
                   [Zone("trigger", [row("N", [-3, 0, 3], 16) + row("L", [-2, 2], 22)], trigger_z=8, trigger_width=10),
                    Zone("stand", [row("L", [-3, 3], 58) + row("S", [0], 66, "stay") + row("F", [-2, 2], 54)],
                         trigger_z=46, trigger_width=10),
                    Zone("wave", [row("F", [1, 5, 9], 96) + row("L", [3, 7], 100)]),
                    Zone("wave", [row("L", [1, 5, 9], 108) + row("S", [0, 10], 114, "stay")]),
                    Zone("wave", [row("N", [-1, 2, 5, 8, 11], 136) + row("F", [3, 7], 140)]),
                    Zone("wave", [row("X", [1, 9], 158) + row("S", [-2, 5, 12], 166, "stay") + row("L", [3, 7], 152)])],
                   (5, 188), props=[("ammoHigh", 0, 6), ("bomb", 0, 30), ("ammoHigh", 8, 128), ("bomb", 2, 130)],
                   bridges=[(0, 36, 1)], route=[(0, 74), (5, 80)], coins=(6, 5, 178, 4),
                   pieces=[("switch", 0, 68, 0, ["Gate1"]), ("gate", 0, 73), ("board", 5, 122), ("towerLarge", 11, 146),
                           ("towerLink", 5, 170)])
    return L


_templates = {}


def template(path):
    if path not in _templates:
        with open(os.path.join(ASSETS, path + ".json")) as f:
            _templates[path] = json.load(f)
    return _templates[path]


def hint_text(node):
    return next((c.get("_text") for c in node.get("components", []) if c.get("type") == "Hint"), None)


def mechanics_of(path):
    """The mechanics a template brings: itself when it has a Hint, else its base's; and its children's."""
    root = template(path)
    found = {path} if hint_text(root) is not None else set(mechanics_of(root["prefab"])) if "prefab" in root else set()
    for child, _ in nodes_below(root, (0.0, 0.0)):
        if "prefab" in child:
            found |= mechanics_of(child["prefab"])
    return found


def nodes_below(node, origin):
    """Every node under `node` with its world (x, z), from the authored positions (layouts turn nothing)."""
    for child in node.get("children", []):
        x, _, z = child.get("transform", {}).get("position", [0, 0, 0])
        at = (origin[0] + x, origin[1] + z)
        yield child, at
        if "prefab" not in child:
            yield from nodes_below(child, at)


def mechanics_in(layout):
    """mechanic -> (x, z) where the layout first has it along the course."""
    first = {}
    for node, at in nodes_below(layout, (0.0, 0.0)):
        if node.get("name") == "Hints" or "prefab" not in node:
            continue
        for mechanic in mechanics_of(node["prefab"]):
            if mechanic not in first or at[1] < first[mechanic][1]:
                first[mechanic] = at
    return first


def floors_of(layout):
    course = next(c for c in layout["children"] if c.get("name") == "Course")
    return [(at[0], at[1], n["transform"]["scale"]) for n, at in nodes_below(course, (0.0, 0.0))
            if "scale" in n.get("transform", {}) and any(c.get("type") == "BoxCollider" for c in n.get("components", []))]


def floor_at(floors, x, z):
    """The floor under z (the one nearest x where several are), or None over a gap."""
    under = [(fx, fz, s) for fx, fz, s in floors if abs(z - fz) <= s[2] / 2 - 0.5]
    return min(under, key=lambda f: abs(f[0] - x), default=None)


def sign_places(layout, mechanics):
    """(mechanic, x, z) of each sign: before its mechanic, on a floor, apart from the next sign."""
    floors, places, limit = floors_of(layout), [], float("inf")
    for mechanic, (x, z) in sorted(mechanics.items(), key=lambda m: -m[1][1]):
        z = max(SIGN_NEAREST, min(z - SIGN_LEAD, limit))
        while floor_at(floors, x, z) is None and z > -4:
            z -= 0.5
        floor = floor_at(floors, x, z) or (0.0, z, [8, 1, 8])
        reach = max(0.0, floor[2][0] / 2 - SIGN_HALF_WIDTH)
        places.append((mechanic, floor[0] + max(-reach, min(reach, x - floor[0])), z))
        limit = z - SIGN_SPACING
    return sorted(places, key=lambda p: p[2])


def hint_signs(layout, mechanics):
    signs = []
    for mechanic, x, z in sign_places(layout, mechanics):
        signs.append({"prefab": HINT_SIGN, "name": "Hint" + mechanic.split("/")[-1],
                      "transform": {"position": [round(x, 2), 0.75, round(z, 2)], "rotation": [48, 0, 0],
                                    "scale": [0.01, 0.01, 0.01]},
                      "overrides": {"HintSign": {"_mechanic": mechanic},
                                    "Caption:Text": {"_text": hint_text(template(mechanic))}}})
    return {"name": "Hints", "children": signs}


def first_layouts(all_layouts):
    """layout number -> the mechanics it is the first to hold in some stage order."""
    needs = {number: set() for number in all_layouts}
    for order_file in sorted(glob.glob(os.path.join(ASSETS, "Confs", "StageOrder*.json"))):
        with open(order_file) as f:
            seen = set()
            for number in json.load(f)["Order"]:
                held = set(mechanics_in(all_layouts[number]))
                needs[number] |= held - seen
                seen |= held
    return needs


def with_hints(layout, mechanics):
    children = [c for c in layout["children"] if c.get("name") != "Hints"]
    if mechanics:
        first = mechanics_in(layout)
        children.append(hint_signs(layout, {m: first[m] for m in mechanics}))
    return dict(layout, children=children)


HINTS_LINE = '    {"name": "Hints"'
LAST_CHILD_END = "\n    }\n  ]\n}\n"


def hand_made_with_hints(text, layout, mechanics):
    """The hand-made file's own text with its one-line "Hints" node replaced (kept as written)."""
    lines = [line for line in text.split("\n") if not line.startswith(HINTS_LINE)]
    text = "\n".join(lines).replace("\n    },\n  ]\n}\n", LAST_CHILD_END)
    if not mechanics:
        return text
    if not text.endswith(LAST_CHILD_END):
        sys.exit("a hand-made layout must end its root's children as the others do")
    signs = json.dumps(with_hints(layout, mechanics)["children"][-1])
    return text[:-len(LAST_CHILD_END)] + "\n    },\n" + "    " + signs + "\n  ]\n}\n"


def main():
    all_layouts, hand_made = layouts(), {}
    for number in HAND_MADE:
        with open(os.path.join(OUT, "Stage%d.json" % number)) as f:
            hand_made[number] = f.read()
        all_layouts[number] = json.loads(hand_made[number])
    for number, mechanics in first_layouts(all_layouts).items():
        layout = all_layouts[number]
        with open(os.path.join(OUT, "Stage%d.json" % number), "w") as f:
            if number in hand_made:
                f.write(hand_made_with_hints(hand_made[number], layout, mechanics))
            else:
                json.dump(with_hints(layout, mechanics), f, indent=1)
                f.write("\n")
    print("wrote %d layouts to %s" % (len(all_layouts), os.path.normpath(OUT)), file=sys.stderr)


if __name__ == "__main__":
    main()
