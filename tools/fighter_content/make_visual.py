#!/usr/bin/env python3
"""Writes content/prefabs/fighter/Visual.json: the fighter's visible rig.

The rig's limbs sit flat under "Rig" (the pose driver places them every frame and
the ragdoll can give each its own body). Bare meshes hang under each limb as
"...Mesh" children; skin parts are objects named after the catalogue's NameObj
values, each carrying its main mesh, with decoration children. Every renderer
that is not a skin part's own goes into SkinAbility.IgnoreMeshs.

Run from the repository root: python3 tools/fighter_content/make_visual.py
"""
import json
import os

OUT = "content/prefabs/fighter/Visual.json"

ignore = []  # paths of renderers dressing never switches off


def mesh(mesh_type, color, **extra):
    c = {"type": "MeshRenderer", "mesh": mesh_type, "color": color, "receiveShadows": False}
    c.update(extra)
    return c


class Node:
    def __init__(self, name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), comps=None, active=True):
        self.name, self.pos, self.rot, self.scale = name, pos, rot, scale
        self.comps, self.children, self.active = comps or [], [], active

    def add(self, child):
        self.children.append(child)
        return child

    def json(self):
        d = {"name": self.name}
        if not self.active:
            d["active"] = False
        if any(self.pos):
            d["position"] = [round(v, 4) for v in self.pos]
        if any(self.rot):
            d["rotation"] = [round(v, 3) for v in self.rot]
        if tuple(self.scale) != (1, 1, 1):
            d["scale"] = [round(v, 4) for v in self.scale]
        if self.comps:
            d["components"] = self.comps
        if self.children:
            d["children"] = [c.json() for c in self.children]
        return d


def piece(parent, name, mesh_type, color, pos, scale, rot=(0, 0, 0), ignored=True, **extra):
    """A decoration placed in the frame of `parent`'s unscaled space: offsets and
    sizes are divided by the parent's scale so they read in world units."""
    ps = parent.scale
    if any(rot) and not (ps[0] == ps[1] == ps[2]):
        raise SystemExit(f"{name}: rotated piece under a non-uniformly scaled parent")
    n = parent.add(Node(name, tuple(p / s for p, s in zip(pos, ps)), rot,
                        tuple(v / s for v, s in zip(scale, ps)), [mesh(mesh_type, color, **extra)]))
    if ignored:
        ignore.append(n)
    return n


def skin(parent, name, mesh_type, color, pos, scale, rot=(0, 0, 0), active=False):
    n = parent.add(Node(name, pos, rot, scale, [mesh(mesh_type, color)], active=active))
    return n


root = Node("Visual", comps=[])
rig = root.add(Node("Rig"))
paths = {}


def limb(name, pos):
    n = rig.add(Node(name, pos))
    return n


SKIN = "#ffe1c4"   # face and hands
DARK = "#2b2d42"

hips = limb("Hips", (0, 0.40, 0))
piece(hips, "HipsMesh", "Sphere", "#3d5a80", (0, 0, 0), (0.40, 0.26, 0.34))

torso = limb("Torso", (0, 0.60, 0))
head = limb("Head", (0, 1.00, 0))
arm_l = limb("ArmL", (-0.27, 0.84, 0))
arm_r = limb("ArmR", (0.27, 0.84, 0))
hand_l = limb("HandL", (-0.27, 0.72, 0))
hand_r = limb("HandR", (0.27, 0.72, 0))
leg_l = limb("LegL", (-0.12, 0.25, 0))
leg_r = limb("LegR", (0.12, 0.25, 0))

# ---- bare limbs ----
piece(head, "HeadMesh", "Sphere", SKIN, (0, 0, 0), (0.52, 0.48, 0.48))
for side, a, h in ((-1, arm_l, hand_l), (1, arm_r, hand_r)):
    tag = "L" if side < 0 else "R"
    piece(a, f"Arm{tag}Mesh", "Capsule", SKIN, (0, 0, 0), (0.12, 0.14, 0.12))
    piece(h, f"Hand{tag}Mesh", "Sphere", SKIN, (0, 0, 0), (0.15, 0.15, 0.15))
for side, leg in ((-1, leg_l), (1, leg_r)):
    tag = "L" if side < 0 else "R"
    piece(leg, f"Leg{tag}Mesh", "Capsule", "#3d5a80", (0, 0, 0), (0.15, 0.12, 0.15))
    piece(leg, f"Foot{tag}", "Sphere", "#f8f9fa", (0, -0.13, 0.04), (0.17, 0.11, 0.24))

# ---- body skins (torso) ----
BODY = (0.56, 0.52, 0.48)
b = skin(torso, "Body_Default", "Sphere", "#ff6b4a", (0, 0, 0), BODY, active=True)
piece(b, "Belly", "Sphere", "#ffd6a5", (0, -0.03, 0.16), (0.34, 0.32, 0.2))
b = skin(torso, "Body_Striped", "Sphere", "#2ec4b6", (0, 0, 0), BODY)
for i, y in enumerate((-0.1, 0.02, 0.14)):
    piece(b, f"Stripe{i}", "Cylinder", "#ffffff", (0, y, 0), (0.565 - abs(y) * 0.5, 0.018, 0.49 - abs(y) * 0.45))
b = skin(torso, "Body_Camo", "Sphere", "#6a994e", (0, 0, 0), BODY)
for i, (x, y, z) in enumerate(((-0.15, 0.08, 0.19), (0.12, -0.08, 0.2), (0.2, 0.1, 0.1), (-0.2, -0.1, 0.1), (0.0, 0.15, -0.2), (0.05, -0.12, -0.21))):
    piece(b, f"Blot{i}", "Sphere", "#386641" if i % 2 else "#a7c957", (x, y, z), (0.14, 0.1, 0.1))
b = skin(torso, "Body_Knight", "Sphere", "#adb5bd", (0, 0, 0), BODY)
piece(b, "Plate", "Sphere", "#dee2e6", (0, 0.02, 0.12), (0.4, 0.38, 0.28))
piece(b, "CrossV", "Box", "#d62828", (0, 0.02, 0.26), (0.05, 0.22, 0.02))
piece(b, "CrossH", "Box", "#d62828", (0, 0.06, 0.26), (0.16, 0.05, 0.02))
piece(b, "PauldronL", "Sphere", "#6c757d", (-0.25, 0.17, 0), (0.2, 0.14, 0.2))
piece(b, "PauldronR", "Sphere", "#6c757d", (0.25, 0.17, 0), (0.2, 0.14, 0.2))
b = skin(torso, "Body_Ninja", "Sphere", "#22223b", (0, 0, 0), BODY)
piece(b, "Belt", "Cylinder", "#e63946", (0, -0.08, 0), (0.55, 0.03, 0.47))
piece(b, "Knot", "Sphere", "#e63946", (0.1, -0.08, 0.22), (0.08, 0.06, 0.05))
b = skin(torso, "Body_Gold", "Sphere", "#ffc300", (0, 0, 0), BODY)
piece(b, "Shine", "Sphere", "#fff3b0", (-0.1, 0.1, 0.17), (0.12, 0.12, 0.06))
piece(b, "Gem", "Sphere", "#e5383b", (0.0, -0.03, 0.23), (0.09, 0.09, 0.05))

# ---- body parts (on the back) ----
b = skin(torso, "Bodypart_Cape", "Box", "#9d0208", (0, -0.02, -0.26), (0.46, 0.5, 0.03), rot=(-8, 0, 0))
b = skin(torso, "Bodypart_Backpack", "Box", "#bc6c25", (0, 0.02, -0.26), (0.32, 0.32, 0.14))
piece(b, "Flap", "Box", "#dda15e", (0, 0.12, -0.07), (0.32, 0.1, 0.15))
b = skin(torso, "Bodypart_Wings", "Sphere", "#ffffff", (-0.2, 0.12, -0.24), (0.1, 0.1, 0.1))
piece(b, "WingL", "Sphere", "#f1faee", (-0.08, 0.04, 0.0), (0.34, 0.14, 0.05), rot=(0, 20, 25))
piece(b, "WingR", "Sphere", "#f1faee", (0.48, 0.04, 0.0), (0.34, 0.14, 0.05), rot=(0, -20, -25))
b = skin(torso, "Bodypart_Jetpack", "Cylinder", "#8d99ae", (-0.09, 0.02, -0.28), (0.14, 0.14, 0.14))
piece(b, "TankR", "Cylinder", "#8d99ae", (0.18, 0, 0), (0.14, 0.14, 0.14))
piece(b, "FlameL", "Cone", "#ff9f1c", (0, -0.2, 0), (0.1, 0.14, 0.1), rot=(180, 0, 0))
piece(b, "FlameR", "Cone", "#ff9f1c", (0.18, -0.2, 0), (0.1, 0.14, 0.1), rot=(180, 0, 0))

# ---- eyes (head front is +z, radius about 0.24) ----
EY, EZ, EX = 0.04, 0.2, 0.09
e = skin(head, "Eye_Default", "Sphere", "#ffffff", (-EX, EY, EZ), (0.11, 0.11, 0.11), active=True)
piece(e, "EyeR", "Sphere", "#ffffff", (2 * EX, 0, 0), (0.11, 0.11, 0.11))
piece(e, "PupilL", "Sphere", DARK, (0, 0, 0.04), (0.06, 0.06, 0.06))
piece(e, "PupilR", "Sphere", DARK, (2 * EX, 0, 0.04), (0.06, 0.06, 0.06))
e = skin(head, "Eye_Sleepy", "Sphere", "#ffffff", (-EX, EY, EZ), (0.11, 0.11, 0.11))
piece(e, "EyeR", "Sphere", "#ffffff", (2 * EX, 0, 0), (0.11, 0.11, 0.11))
piece(e, "LidL", "Sphere", "#f4a261", (0, 0.02, 0.012), (0.12, 0.08, 0.11))
piece(e, "LidR", "Sphere", "#f4a261", (2 * EX, 0.02, 0.012), (0.12, 0.08, 0.11))
piece(e, "PupilL", "Sphere", DARK, (0, -0.025, 0.04), (0.05, 0.04, 0.05))
piece(e, "PupilR", "Sphere", DARK, (2 * EX, -0.025, 0.04), (0.05, 0.04, 0.05))
e = skin(head, "Eye_Angry", "Sphere", "#ffffff", (-EX, EY, EZ), (0.11, 0.11, 0.11))
piece(e, "EyeR", "Sphere", "#ffffff", (2 * EX, 0, 0), (0.11, 0.11, 0.11))
piece(e, "PupilL", "Sphere", "#d00000", (0, -0.01, 0.04), (0.06, 0.06, 0.06))
piece(e, "PupilR", "Sphere", "#d00000", (2 * EX, -0.01, 0.04), (0.06, 0.06, 0.06))
piece(e, "BrowL", "Box", DARK, (0.0, 0.07, 0.03), (0.13, 0.03, 0.03), rot=(0, 0, -20))
piece(e, "BrowR", "Box", DARK, (2 * EX, 0.07, 0.03), (0.13, 0.03, 0.03), rot=(0, 0, 20))
e = skin(head, "Eye_Cyclops", "Sphere", "#ffffff", (0, EY + 0.01, EZ), (0.17, 0.17, 0.17))
piece(e, "Iris", "Sphere", "#4cc9f0", (0, 0, 0.05), (0.1, 0.1, 0.1))
piece(e, "Pupil", "Sphere", DARK, (0, 0, 0.085), (0.05, 0.05, 0.05))
e = skin(head, "Eye_Star", "Sphere", "#ffd60a", (-EX, EY, EZ), (0.12, 0.12, 0.12))
piece(e, "EyeR", "Sphere", "#ffd60a", (2 * EX, 0, 0), (0.12, 0.12, 0.12))
for tag, x in (("L", 0), ("R", 2 * EX)):
    piece(e, f"Spark{tag}A", "Box", "#ffffff", (x, 0, 0.05), (0.02, 0.09, 0.02))
    piece(e, f"Spark{tag}B", "Box", "#ffffff", (x, 0, 0.05), (0.09, 0.02, 0.02))
# Diamonds: cubes turned 45 degrees about the view axis; the second one is placed
# in the first one's turned frame.
e = skin(head, "Eye_Diamond", "Box", "#48cae4", (-EX, EY, EZ - 0.01), (0.085, 0.085, 0.085), rot=(0, 0, 45))
piece(e, "EyeR", "Box", "#48cae4", (2 * EX * 0.7071, -2 * EX * 0.7071, 0), (0.085, 0.085, 0.085))
piece(e, "ShineL", "Box", "#caf0f8", (0.0, 0.0, 0.045), (0.03, 0.03, 0.02))
piece(e, "ShineR", "Box", "#caf0f8", (2 * EX * 0.7071, -2 * EX * 0.7071, 0.045), (0.03, 0.03, 0.02))

# ---- faces (mouth area below the eyes) ----
MY, MZ = -0.08, 0.215
f = skin(head, "Face_Default", "Sphere", "#9d0208", (0, MY, MZ), (0.1, 0.05, 0.04), active=True)
f = skin(head, "Face_Grin", "Box", "#ffffff", (0, MY, MZ), (0.16, 0.05, 0.03))
piece(f, "Lip", "Box", "#9d0208", (0, -0.03, 0), (0.17, 0.015, 0.032))
f = skin(head, "Face_Mustache", "Sphere", "#9d0208", (0, MY - 0.01, MZ), (0.07, 0.035, 0.03))
piece(f, "StacheL", "Sphere", "#6f4518", (-0.05, 0.035, 0.01), (0.1, 0.04, 0.04))
piece(f, "StacheR", "Sphere", "#6f4518", (0.05, 0.035, 0.01), (0.1, 0.04, 0.04))
f = skin(head, "Face_Beard", "Sphere", "#8b5e34", (0, MY - 0.05, MZ - 0.04), (0.26, 0.2, 0.14))
piece(f, "Mouth", "Sphere", "#9d0208", (0, 0.04, 0.065), (0.07, 0.03, 0.02))
f = skin(head, "Face_Mask", "Sphere", "#343a40", (0, MY - 0.01, MZ - 0.06), (0.44, 0.17, 0.2))
f = skin(head, "Face_Skull", "Box", "#f8f9fa", (0, MY - 0.01, MZ), (0.15, 0.06, 0.03))
for i in range(4):
    piece(f, f"Gap{i}", "Box", DARK, (-0.045 + i * 0.03, 0, 0.002), (0.006, 0.06, 0.032))

# ---- head skins ----
h = skin(head, "Head_Cap", "Sphere", "#e63946", (0, 0.09, -0.01), (0.5, 0.3, 0.5))
piece(h, "Brim", "Box", "#e63946", (0, -0.02, 0.24), (0.34, 0.02, 0.18))
piece(h, "Button", "Sphere", "#ffffff", (0, 0.15, 0), (0.05, 0.05, 0.05))
h = skin(head, "Head_Horns", "Sphere", "#6d4c41", (0, 0.2, 0), (0.12, 0.12, 0.12))
piece(h, "HornL", "Cone", "#f8f9fa", (-0.17, 0.05, 0), (0.12, 0.22, 0.12), rot=(0, 0, 35))
piece(h, "HornR", "Cone", "#f8f9fa", (0.17, 0.05, 0), (0.12, 0.22, 0.12), rot=(0, 0, -35))
h = skin(head, "Head_Helmet", "Sphere", "#6c757d", (0, 0.05, -0.01), (0.56, 0.44, 0.54))
piece(h, "Crest", "Box", "#e63946", (0, 0.2, -0.02), (0.04, 0.1, 0.36))
h = skin(head, "Head_Halo", "Cylinder", "#ffd60a", (0, 0.36, 0), (0.34, 0.015, 0.34))
piece(h, "Hole", "Cylinder", "#fff3b0", (0, 0.004, 0), (0.26, 0.015, 0.26))
h = skin(head, "Head_Crown", "Cylinder", "#ffc300", (0, 0.25, 0), (0.3, 0.05, 0.3))
for i, x in enumerate((-0.1, 0, 0.1)):
    piece(h, f"Spike{i}", "Cone", "#ffc300", (x, 0.09, 0.1 - abs(x) * 0.3), (0.07, 0.1, 0.07))
piece(h, "Jewel", "Sphere", "#e5383b", (0, 0.02, 0.15), (0.05, 0.05, 0.03))

# ---- tails (on the hips, behind) ----
t = skin(hips, "Tail_Cat", "Capsule", "#495057", (0, 0.12, -0.26), (0.06, 0.16, 0.06), rot=(-35, 0, 0))
t = skin(hips, "Tail_Fox", "Sphere", "#f77f00", (0, 0.08, -0.3), (0.16, 0.16, 0.34), rot=(-25, 0, 0))
t.add(Node("Tip", (0, 0, -0.45), (0, 0, 0), (0.6, 0.6, 0.35), [mesh("Sphere", "#ffffff")]))
ignore.append(t.children[-1])
t = skin(hips, "Tail_Dragon", "Cone", "#2a9d8f", (0, 0.0, -0.3), (0.16, 0.3, 0.16), rot=(-100, 0, 0))
t = skin(hips, "Tail_Peacock", "Sphere", "#06d6a0", (0, 0.28, -0.28), (0.16, 0.16, 0.16))
for i, (x, y, col) in enumerate(((-0.22, 0.05, "#118ab2"), (-0.12, 0.16, "#06d6a0"), (0, 0.2, "#ffd166"), (0.12, 0.16, "#06d6a0"), (0.22, 0.05, "#118ab2"))):
    piece(t, f"Feather{i}", "Sphere", col, (x, y, -0.02), (0.12, 0.22, 0.03))

# ---- components ----
def path_of(target):
    def walk(node, prefix):
        for c in node.children:
            p = f"{prefix}/{c.name}" if prefix else c.name
            if c is target:
                return p
            found = walk(c, p)
            if found:
                return found
        return None
    return walk(root, "")


ignore_paths = [path_of(n) for n in ignore]
assert all(ignore_paths), "a decoration lost its place"
root.comps = [
    {"type": "Animator", "controller": "Fighter"},
    {"type": "CharacterAnimatorAbility", "animator": "."},
    {"type": "SkinAbility", "ParentObject": ".", "IgnoreMeshs": ignore_paths},
    {"type": "FighterPoseDriver", "animator": "."},
]
hips.comps = []

os.makedirs(os.path.dirname(OUT), exist_ok=True)
with open(OUT, "w") as fh:
    json.dump(root.json(), fh, indent=1)
    fh.write("\n")
print(OUT, len(ignore_paths), "ignored renderers")
