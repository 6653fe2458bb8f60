#!/usr/bin/env python3
"""Writes the fighter's gloves and their animator controllers:

  content/prefabs/fighter/Weapons.json    every glove, hidden; AttackAbility on the root
  content/prefabs/fighter/PunchSpark.json, BigSpark.json   hit effects
  content/animation/Fighter.json          locomotion only (menus, previews)
  content/animation/Glove0N.json          locomotion plus the glove's three strikes

Each strike clip calls StartCombo (first strike only), StartAttack, AttackMove,
AttackFxPlay and EndAttack; the short "ComboEnd" state calls EndCombo when the
chain stops. "Attack" and "hit" are cleared by the states they start.

Run from the repository root: python3 tools/fighter_content/make_weapons.py
"""
import json

# id, look, clip seconds per step, and per step: damage, attacker move (z), push (z), hit-stop, stun.
# The first two strikes push a little so that the next one still reaches; the
# finisher throws. A full combo of the default glove takes a quarter of 100 health.
GLOVES = [
    dict(id="Glove01", name="Classic", color="#e63946", cuff="#ffffff", size=0.26,
         clips=(0.36, 0.36, 0.52),
         steps=[(7, 3.0, 2, 0.10, 0.3), (7, 3.0, 2, 0.10, 0.3), (11, 4.0, 12, 0.16, 0.5)]),
    dict(id="Glove02", name="Anvil", color="#495057", cuff="#ffba08", size=0.33,
         clips=(0.52, 0.52, 0.72),
         steps=[(9, 2.5, 2.5, 0.16, 0.45), (9, 2.5, 2.5, 0.16, 0.45), (15, 3.0, 16, 0.26, 0.8)]),
    dict(id="Glove03", name="Jab", color="#3a86ff", cuff="#caf0f8", size=0.22,
         clips=(0.24, 0.24, 0.38),
         steps=[(4, 3.5, 1.5, 0.04, 0.2), (4, 3.5, 1.5, 0.04, 0.2), (7, 4.0, 7, 0.08, 0.3)]),
    dict(id="Glove04", name="Spring", color="#38b000", cuff="#ccff33", size=0.27,
         clips=(0.40, 0.40, 0.56),
         steps=[(4, 3.0, 3, 0.08, 0.3), (4, 3.0, 3, 0.08, 0.3), (7, 4.5, 22, 0.12, 0.4)]),
    dict(id="Glove05", name="Zapper", color="#ffd60a", cuff="#7209b7", size=0.26,
         clips=(0.40, 0.40, 0.60),
         steps=[(5, 2.5, 1.5, 0.22, 0.9), (5, 2.5, 1.5, 0.22, 0.9), (8, 2.5, 6, 0.35, 1.4)]),
    dict(id="Glove06", name="Rocket", color="#fb5607", cuff="#ffbe0b", size=0.27,
         clips=(0.42, 0.42, 0.60),
         steps=[(6, 6.0, 3, 0.10, 0.3), (6, 6.0, 3, 0.10, 0.3), (10, 9.0, 11, 0.14, 0.4)]),
]

GUARD = 55  # arms raised forward in the guard (degrees)


def curve(*pairs):
    return [[round(t, 3), round(v, 2)] for t, v in pairs]


def locomotion_states():
    return [
        {"name": "Idle", "duration": 1.6, "loop": True, "pose": {
            "bob": curve((0, 0), (0.5, -1.5), (1, 0)), "lean": curve((0, 4)),
            "armL": curve((0, GUARD), (0.5, GUARD + 6), (1, GUARD)), "armR": curve((0, GUARD), (0.5, GUARD + 6), (1, GUARD)),
            "armLOut": curve((0, 12)), "armROut": curve((0, 12)), "head": curve((0, 0), (0.5, 3), (1, 0))}},
        {"name": "Walk", "duration": 0.5, "loop": True, "speedParameter": "speed", "pose": {
            "bob": curve((0, 0), (0.25, 4), (0.5, 0), (0.75, 4), (1, 0)), "lean": curve((0, 10)),
            "twist": curve((0, -6), (0.5, 6), (1, -6)), "tilt": curve((0, 3), (0.5, -3), (1, 3)),
            "legL": curve((0, 32), (0.5, -32), (1, 32)), "legR": curve((0, -32), (0.5, 32), (1, -32)),
            "armL": curve((0, GUARD - 20), (0.5, GUARD + 15), (1, GUARD - 20)),
            "armR": curve((0, GUARD + 15), (0.5, GUARD - 20), (1, GUARD + 15)),
            "armLOut": curve((0, 14)), "armROut": curve((0, 14))}},
        # The flinch; frozen by "hitAnimSpeed" 0 during a hit-stop.
        {"name": "Hit", "duration": 0.45, "speedParameter": "hitAnimSpeed",
         "onEnter": [{"parameter": "hit", "value": False}], "pose": {
             "lean": curve((0, 0), (0.2, -28), (1, 2)), "head": curve((0, 0), (0.2, -22), (1, 0)),
             "tilt": curve((0, 0), (0.2, 10), (1, 0)), "bob": curve((0, 0), (0.2, -4), (1, 0)),
             "armL": curve((0, GUARD), (0.2, 20), (1, GUARD)), "armR": curve((0, GUARD), (0.2, 20), (1, GUARD)),
             "armLOut": curve((0, 12), (0.2, 55), (1, 12)), "armROut": curve((0, 12), (0.2, 55), (1, 12)),
             "legL": curve((0, 0), (0.2, 18), (1, 0)), "legR": curve((0, 0), (0.2, -10), (1, 0))}},
        # The dash sets "hitAnimSpeed" -1 and then "hit": this state plays forward on its own clock.
        {"name": "Dash", "duration": 0.35, "onEnter": [{"parameter": "hit", "value": False}], "pose": {
            "lean": curve((0, 10), (0.25, 38), (1, 30)), "head": curve((0, -20)),
            "armL": curve((0, -35)), "armR": curve((0, -35)), "armLOut": curve((0, 25)), "armROut": curve((0, 25)),
            "legL": curve((0, -35)), "legR": curve((0, -20)), "bob": curve((0, 0), (0.3, -5), (1, -3))}},
        {"name": "ComboEnd", "duration": 0.06, "events": [{"time": 0.0, "function": "EndCombo"}], "pose": {
            "armL": curve((0, GUARD)), "armR": curve((0, GUARD)), "armLOut": curve((0, 12)), "armROut": curve((0, 12)),
            "lean": curve((0, 4))}},
    ]


def strike_states(g):
    d1, d2, d3 = g["clips"]
    states = []
    # Events at shares of the clip: colliders open at 20 %, lunge at 22 %, sparks at 35 %, close at 60 %.
    def events(d, first):
        ev = [{"time": 0.0, "function": "StartCombo"}] if first else []
        ev += [{"time": round(d * 0.20, 3), "function": "StartAttack"},
               {"time": round(d * 0.22, 3), "function": "AttackMove"},
               {"time": round(d * 0.35, 3), "function": "AttackFxPlay"},
               {"time": round(d * 0.60, 3), "function": "EndAttack"}]
        return ev

    heavy = g["id"] == "Glove02"
    wind = 25 if heavy else 12
    states.append({"name": "Attack1", "duration": d1, "speedParameter": "hitAnimSpeed", "events": events(d1, True),
                   "onEnter": [{"parameter": "Attack", "value": False}], "pose": {
        "armL": curve((0, GUARD), (0.15, GUARD - wind), (0.3, 92), (0.65, 88), (1, GUARD)),
        "reachL": curve((0, 0), (0.15, 0), (0.3, 1), (0.6, 1), (1, 0)),
        "armR": curve((0, GUARD)), "armLOut": curve((0, 12), (0.3, 0), (1, 12)), "armROut": curve((0, 14)),
        "twist": curve((0, 0), (0.3, 24), (0.65, 20), (1, 0)), "lean": curve((0, 4), (0.3, 14), (1, 4)),
        "legL": curve((0, 0), (0.3, 18), (1, 0)), "legR": curve((0, 0), (0.3, -12), (1, 0))}})
    states.append({"name": "Attack2", "duration": d2, "speedParameter": "hitAnimSpeed", "events": events(d2, False),
                   "onEnter": [{"parameter": "Attack", "value": False}], "pose": {
        "armR": curve((0, GUARD), (0.15, GUARD - wind), (0.3, 92), (0.65, 88), (1, GUARD)),
        "reachR": curve((0, 0), (0.15, 0), (0.3, 1), (0.6, 1), (1, 0)),
        "armL": curve((0, GUARD)), "armROut": curve((0, 12), (0.3, 0), (1, 12)), "armLOut": curve((0, 14)),
        "twist": curve((0, 0), (0.3, -26), (0.65, -22), (1, 0)), "lean": curve((0, 4), (0.3, 14), (1, 4)),
        "legR": curve((0, 0), (0.3, 18), (1, 0)), "legL": curve((0, 0), (0.3, -12), (1, 0))}})
    # The finisher: a crouch, then both fists up and forward.
    states.append({"name": "Attack3", "duration": d3, "speedParameter": "hitAnimSpeed", "events": events(d3, False),
                   "onEnter": [{"parameter": "Attack", "value": False}], "pose": {
        "armL": curve((0, GUARD), (0.18, 10), (0.36, 120), (0.7, 110), (1, GUARD)),
        "armR": curve((0, GUARD), (0.18, 10), (0.36, 120), (0.7, 110), (1, GUARD)),
        "reachL": curve((0, 0), (0.2, 0), (0.36, 1), (0.7, 1), (1, 0)),
        "reachR": curve((0, 0), (0.2, 0), (0.36, 1), (0.7, 1), (1, 0)),
        "armLOut": curve((0, 12), (0.18, 30), (0.36, 4), (1, 12)), "armROut": curve((0, 12), (0.18, 30), (0.36, 4), (1, 12)),
        "lean": curve((0, 4), (0.18, 22), (0.36, -14), (0.7, -8), (1, 4)),
        "bob": curve((0, 0), (0.18, -9), (0.36, 7), (0.7, 4), (1, 0)),
        "head": curve((0, 0), (0.36, -10), (1, 0)),
        "legL": curve((0, 0), (0.18, 20), (0.36, -8), (1, 0)), "legR": curve((0, 0), (0.18, -20), (0.36, 8), (1, 0))}})
    return states


PARAMETERS = [
    {"name": "speed", "type": "float", "default": 0},
    {"name": "Attack", "type": "bool"},
    {"name": "hit", "type": "bool"},
    {"name": "hitAnimSpeed", "type": "float", "default": 1},
]
CHANNELS = ["lean", "twist", "tilt", "bob", "head", "armL", "armR", "armLOut", "armROut", "reachL", "reachR", "legL", "legR"]


def locomotion_transitions():
    return [
        # A dash writes "hitAnimSpeed" -1 before "hit"; a hit writes 0 or leaves 1.
        {"from": "any", "to": "Dash", "duration": 0.04,
         "conditions": [{"parameter": "hit", "mode": "if"}, {"parameter": "hitAnimSpeed", "mode": "less", "threshold": -0.5}]},
        {"from": "any", "to": "Hit", "duration": 0.04, "conditions": [{"parameter": "hit", "mode": "if"}]},
        {"from": "Idle", "to": "Walk", "duration": 0.12, "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 0.1}]},
        {"from": "Walk", "to": "Idle", "duration": 0.15, "conditions": [{"parameter": "speed", "mode": "less", "threshold": 0.1}]},
        {"from": "Hit", "to": "Idle", "exitTime": 1.0, "duration": 0.1},
        {"from": "Dash", "to": "Idle", "exitTime": 1.0, "duration": 0.12},
        {"from": "ComboEnd", "to": "Idle", "exitTime": 1.0, "duration": 0.1},
    ]


def strike_transitions():
    ready = [{"parameter": "Attack", "mode": "if"}, {"parameter": "hitAnimSpeed", "mode": "greater", "threshold": -0.5}]
    return [
        {"from": "Idle", "to": "Attack1", "duration": 0.04, "conditions": ready},
        {"from": "Walk", "to": "Attack1", "duration": 0.04, "conditions": ready},
        # A press during a strike chains the next one once the strike is mostly through.
        {"from": "Attack1", "to": "Attack2", "exitTime": 0.72, "duration": 0.04, "conditions": [{"parameter": "Attack", "mode": "if"}]},
        {"from": "Attack2", "to": "Attack3", "exitTime": 0.72, "duration": 0.04, "conditions": [{"parameter": "Attack", "mode": "if"}]},
        {"from": "Attack1", "to": "ComboEnd", "exitTime": 1.0, "duration": 0.06},
        {"from": "Attack2", "to": "ComboEnd", "exitTime": 1.0, "duration": 0.06},
        {"from": "Attack3", "to": "ComboEnd", "exitTime": 1.0, "duration": 0.08},
    ]


def controller(strikes):
    states = locomotion_states() + (strikes or [])
    transitions = locomotion_transitions()
    if strikes:
        transitions = transitions[:2] + strike_transitions() + transitions[2:]
    return {"parameters": PARAMETERS, "channels": CHANNELS, "defaultState": "Idle", "states": states, "transitions": transitions}


def write(path, data):
    with open(path, "w") as fh:
        json.dump(data, fh, indent=1)
        fh.write("\n")


write("content/animation/Fighter.json", controller(None))
for g in GLOVES:
    write(f"content/animation/{g['id']}.json", controller(strike_states(g)))


# ---- effects ----
def spark(name, count, speed, size, color):
    return {"name": name, "components": [{"type": "ParticleSystem", "burstCount": count, "lifetime": 0.35, "speed": speed,
                                          "size": size, "color": color, "gravity": 3.0, "spread": 180, "playOnAwake": True}]}


write("content/prefabs/fighter/PunchSpark.json", spark("PunchSpark", 12, 3.0, 0.07, "#fff3b0"))
write("content/prefabs/fighter/BigSpark.json", spark("BigSpark", 24, 4.5, 0.1, "#ffd166"))


# ---- gloves ----
def glove_mesh(g, side):
    s = g["size"]
    comps = [{"type": "MeshRenderer", "mesh": "Sphere", "color": g["color"], "receiveShadows": False},
             {"type": "BoneFollower", "bone": "Hand" + side, "offset": [0, -0.05, 0.0]}]
    children = [
        {"name": "Cuff", "position": [0, 0.55, 0], "scale": [0.85, 0.3, 0.85],
         "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": g["cuff"], "receiveShadows": False}]},
        {"name": "Thumb", "position": [0.45 if side == "L" else -0.45, 0.15, 0.25], "scale": [0.38, 0.5, 0.38],
         "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": g["color"], "receiveShadows": False}]},
    ]
    if g["id"] == "Glove02":  # studs
        for i, x in enumerate((-0.25, 0.0, 0.25)):
            children.append({"name": f"Stud{i}", "position": [x, -0.35, 0.3], "scale": [0.18, 0.18, 0.18],
                             "components": [{"type": "MeshRenderer", "mesh": "Cone", "color": "#dee2e6", "receiveShadows": False}]})
    if g["id"] == "Glove04":  # a coil at the wrist
        children.append({"name": "Coil", "position": [0, 0.85, 0], "scale": [0.55, 0.35, 0.55],
                         "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#adb5bd", "receiveShadows": False}]})
    if g["id"] == "Glove05":  # a bolt on the back of the hand
        children.append({"name": "Bolt", "position": [0, 0.0, -0.45], "rotation": [0, 0, 30], "scale": [0.15, 0.55, 0.12],
                         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": g["cuff"], "receiveShadows": False}]})
    if g["id"] == "Glove06":  # exhaust
        children.append({"name": "Exhaust", "position": [0, 0.9, 0], "rotation": [180, 0, 0], "scale": [0.5, 0.5, 0.5],
                         "components": [{"type": "MeshRenderer", "mesh": "Cone", "color": "#ffbe0b", "receiveShadows": False}]})
    # The striking trigger rides on the glove; sized in world units despite the glove's scale.
    radius = 0.28 if g["id"] != "Glove02" else 0.32
    children.append({"name": "Strike" + side, "layer": "Weapon", "scale": [1 / s, 1 / s, 1 / s], "components": [
        {"type": "SphereCollider", "enabled": False, "isTrigger": True, "radius": radius},
        {"type": "CollisionDetector"}]})
    return {"name": "Glove" + side, "scale": [s, s * 1.05, s * 1.1], "components": comps, "children": children}


weapons = []
for g in GLOVES:
    steps = []
    for i, (dmg, move, push, pause, stun) in enumerate(g["steps"]):
        strikes = ["GloveL/StrikeL"] if i == 0 else ["GloveR/StrikeR"] if i == 1 else ["GloveL/StrikeL", "GloveR/StrikeR"]
        steps.append({"Damage": dmg, "Move": [0, 0, move], "PushForce": [0, 2 if i == 2 else 0, push],
                      "animPauseTime": pause, "stunTime": stun,
                      "AttackColliders": [f"{g['id']}/{p}" for p in strikes],
                      "attackFxs": ["fighter/BigSpark" if i == 2 else "fighter/PunchSpark"],
                      "attackFxPositions": [f"{g['id']}/{p}" for p in strikes], "SetFxChild": False})
    weapons.append({"name": g["id"], "active": False, "components": [
        {"type": "Weapon", "ID": g["id"], "Animator": g["id"], "ComboAttacks": steps}],
        "children": [glove_mesh(g, "L"), glove_mesh(g, "R")]})

write("content/prefabs/fighter/Weapons.json", {
    "name": "Weapons",
    "components": [{"type": "AttackAbility", "weapons": [g["id"] for g in GLOVES]}],
    "children": weapons})
print("wrote", len(GLOVES), "gloves")
