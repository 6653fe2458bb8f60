#!/usr/bin/env python3
"""Writes the arena piece prefabs into content/prefabs/level/.

Run from the repository root after changing a size or a colour here:
    python3 tools/piece_content/make_level_prefabs.py
Square pieces are sized for 2-unit cells, hex pieces for a corner radius of 1.2;
every piece stands on the ground at y = 0 at its root's position.
"""
import json
import math
import os

OUT = os.path.join("content", "prefabs", "level")
TILE = 2.0          # square cell width
HEX = 1.2           # hex corner radius
THICK = 0.5         # tile thickness
SHRINK = 0.965      # looks a hair smaller than their cells so outlines read


def renderer(mesh, colour, **extra):
    r = {"type": "MeshRenderer", "mesh": mesh, "color": colour}
    r.update(extra)
    return r


def look(name, mesh, colour, position, scale, rotation=None, **extra):
    o = {"name": name, "position": position, "scale": scale, "components": [renderer(mesh, colour, **extra)]}
    if rotation:
        o["rotation"] = rotation
    return o


def box_collider(size, center):
    return {"type": "BoxCollider", "size": size, "center": center}


def write(name, prefab):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(prefab, f, indent=2)
        f.write("\n")


def ground_tile(name, colour):
    return {"name": name, "layer": "Tile",
            "components": [{"type": "GroundPlatform", "MeshRenderer": "Look", "Collider": "."},
                           box_collider([TILE, THICK, TILE], [0, -THICK / 2, 0])],
            "children": [look("Look", "Box", colour, [0, -THICK / 2, 0], [TILE, THICK, TILE])]}


def hex_tile(name, colour):
    # The prism has a corner on +x; a quarter turn points corners along z, as the hex
    # grid's lines expect; the scale makes the corner radius HEX.
    return {"name": name, "layer": "Tile",
            "components": [{"type": "GroundPlatform", "MeshRenderer": "Shape/Look", "Collider": "Shape"}],
            "children": [{"name": "Shape", "position": [0, -THICK / 2, 0], "rotation": [0, 90, 0],
                          "scale": [2 * HEX, THICK, 2 * HEX], "components": [{"type": "HexPrismCollider"}],
                          "children": [look("Look", "HexPrism", colour, [0, 0, 0], [SHRINK, 1, SHRINK])]}]}


def water_tile(name, mesh, scale, rotation=None):
    # No collider: whoever steps on water drops into the kill zone below.
    return {"name": name, "layer": "Water",
            "components": [{"type": "WaterPlatform", "MeshRenderer": "Look"}],
            "children": [look("Look", mesh, "#3aa0d8", [0, -0.45, 0], scale, rotation, receiveShadows=False)]}


def rock():
    return {"name": "Rock", "layer": "Obstacle",
            "components": [{"type": "NotBrockenLet", "Collider": "."}, box_collider([1.5, 1.4, 1.5], [0, 0.7, 0])],
            "children": [look("Base", "Sphere", "#8d99ae", [0, 0.45, 0], [1.7, 1.1, 1.6], blobShadow=True),
                         look("Top", "Sphere", "#adb5c7", [0.15, 0.95, -0.1], [1.1, 0.8, 1.0], [0, 25, 0])]}


def pillar():
    return {"name": "Pillar", "layer": "Obstacle",
            "components": [{"type": "NotBrockenLet", "Collider": "."}, box_collider([1.2, 2.6, 1.2], [0, 1.3, 0])],
            "children": [look("Plinth", "Box", "#cdb89a", [0, 0.15, 0], [1.4, 0.3, 1.4]),
                         look("Shaft", "Cylinder", "#efe3cc", [0, 1.3, 0], [1.0, 1.0, 1.0], blobShadow=True),
                         look("Cap", "Box", "#cdb89a", [0, 2.45, 0], [1.3, 0.3, 1.3])]}


def wall():
    return {"name": "Wall", "layer": "Obstacle",
            "components": [{"type": "NotBrockenLet", "Collider": "."}, box_collider([1.9, 1.2, 0.8], [0, 0.6, 0])],
            "children": [look("Stones", "Box", "#b07d62", [0, 0.55, 0], [1.9, 1.1, 0.8]),
                         look("Coping", "Box", "#d9a98b", [0, 1.15, 0], [2.0, 0.15, 0.9])]}


def crate_stack():
    # Breakable: its crates go, its dust plays, and a dash or a knocked-back fighter breaks it.
    crates = [("Crate0", [-0.4, 0.4, -0.3], [0.8, 0.8, 0.8], [0, 8, 0]),
              ("Crate1", [0.45, 0.35, 0.3], [0.7, 0.7, 0.7], [0, -12, 0]),
              ("Crate2", [0.0, 1.15, 0.0], [0.7, 0.7, 0.7], [0, 30, 0])]
    children = [{"name": "Pivot", "position": [0, 0.2, 0]},
                {"name": "Dust", "position": [0, 0.6, 0],
                 "components": [{"type": "ParticleSystem", "burstCount": 22, "lifetime": 0.9, "speed": 4.5, "size": 0.18,
                                 "color": "#c8894a", "gravity": 8, "spread": 80}]}]
    for n, p, s, r in crates:
        children.append({"name": n, "position": p, "rotation": r, "children": [
            look("Wood", "Box", "#d9964f", [0, 0, 0], s, blobShadow=True),
            look("Band", "Box", "#8a4b1f", [0, 0, 0], [s[0] * 1.02, s[1] * 0.18, s[2] * 1.02])]})
    return {"name": "CrateStack", "layer": "Obstacle",
            "components": [{"type": "BrokenLet", "Pivot": "Pivot", "Collider": ".", "ParticleSystem": "Dust",
                            "ActiveElements": [c[0] for c in crates]},
                           box_collider([1.6, 1.5, 1.4], [0, 0.75, 0])],
            "children": children}


def box():
    # A unit fighters punch: whole, it is one crate; at zero health it bursts into
    # eight pieces, drops a glove and is whole again once it has switched off.
    parts, names = [], []
    for i, (x, y, z) in enumerate((x, y, z) for y in (0.25, 0.75) for x in (-0.25, 0.25) for z in (-0.25, 0.25)):
        name = "P%d" % i
        names.append("Parts/" + name)
        parts.append({"name": name, "layer": "Debris", "position": [x, y, z],
                      "components": [{"type": "Rigidbody", "mass": 0.15, "drag": 0.2},
                                     box_collider([0.46, 0.46, 0.46], [0, 0, 0])],
                      "children": [look("Look", "Box", "#f2b441" if i % 3 else "#a8551f", [0, 0, 0],
                                        [0.46, 0.46, 0.46])]})
    return {"name": "Box", "layer": "Default",
            "components": [{"type": "CharacterUnit"}, {"type": "HealthAbility", "startHealth": 18},
                           box_collider([1, 1, 1], [0, 0.5, 0]),
                           {"type": "Box", "MainCollider": ".", "FullObject": "Full", "PartObject": "Parts",
                            "Parts": names, "TimeDestroy": 3}],
            "children": [{"name": "Full", "children": [
                look("Body", "Box", "#f2b441", [0, 0.5, 0], [0.98, 0.98, 0.98], blobShadow=True),
                look("BandLow", "Box", "#a8551f", [0, 0.2, 0], [1.02, 0.14, 1.02]),
                look("BandHigh", "Box", "#a8551f", [0, 0.8, 0], [1.02, 0.14, 1.02]),
                look("Mark", "Sphere", "#fff3b0", [0, 0.5, -0.5], [0.32, 0.32, 0.06])]},
                         {"name": "Parts", "active": False, "children": parts}]}


def mover():
    # The root is placed and turned by the level; the ram shuttles along its local +x
    # (4 units), hurting on its way out. The level may scale the root to shorten the path.
    return {"name": "Mover",
            "children": [{"name": "Rail", "position": [2, 0.05, 0], "scale": [4.6, 0.1, 0.3],
                          "components": [renderer("Box", "#5c677d", receiveShadows=False)]},
                         {"name": "Ram", "layer": "Hazard",
                          "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                                         {"type": "MovePoints", "StartPoint": [0, 0.6, 0], "EndPoint": [4, 0.6, 0],
                                          "Time": 1.2, "TimeReturn": 1.6, "TimePause": 0.4, "TimeExpectations": 1,
                                          "damage": 7, "damageCollider": "Ram/Spikes"},
                                         box_collider([0.9, 0.9, 0.9], [0, 0, 0])],
                          "children": [look("Body", "Box", "#e63946", [0, 0, 0], [0.9, 0.9, 0.9], blobShadow=True),
                                       look("Stripe", "Box", "#ffd166", [0, 0, 0], [0.95, 0.2, 0.95]),
                                       {"name": "Spikes", "position": [0.3, 0, 0],
                                        "components": [{"type": "SphereCollider", "radius": 0.65, "isTrigger": True,
                                                        "enabled": False}]}]}]}


def moving_platform():
    # The deck shuttles along the root's local +x (5 units) and carries whoever stands on it.
    return {"name": "MovingPlatform",
            "children": [{"name": "Deck", "layer": "Tile",
                          "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                                         {"type": "MovePoints", "StartPoint": [0, 0, 0], "EndPoint": [5, 0, 0],
                                          "Time": 3.5, "TimeReturn": 3.5, "TimePause": 1.5, "damage": 0},
                                         {"type": "MovePlatform"},
                                         box_collider([TILE, THICK, TILE], [0, -THICK / 2, 0])],
                          "children": [look("Look", "Box", "#f4a261", [0, -THICK / 2, 0], [TILE, THICK, TILE]),
                                       look("Trim", "Box", "#9c5a2a", [0, -THICK - 0.05, 0],
                                            [TILE * 0.9, 0.1, TILE * 0.9])]}]}


def rotating_platform():
    return {"name": "RotatingPlatform", "layer": "Tile",
            "components": [{"type": "RotatingPlatform", "angularVelocity": [0, 20, 0]},
                           {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           box_collider([6, THICK, 6], [0, -THICK / 2, 0])],
            "children": [look("Look", "Box", "#8ecae6", [0, -THICK / 2, 0], [6, THICK, 6]),
                         look("Arrow", "Box", "#ffffff", [0, 0.01, 2.0], [0.5, 0.02, 1.4], receiveShadows=False),
                         look("Hub", "Cylinder", "#219ebc", [0, 0.02, 0], [1.2, 0.02, 1.2], receiveShadows=False)]}


def crescent():
    # A large crescent (200 degrees of a ring of radius 9, 3.5 wide) turning slowly
    # about its centre, built of box segments; fighters ride it round.
    radius, width, arc, segments = 9.0, 3.5, 200.0, 16
    children, colliders = [], []
    step = arc / segments
    chord = 2 * radius * math.sin(math.radians(step / 2)) * 1.04
    for i in range(segments):
        a = -arc / 2 + step * (i + 0.5)
        x, z = radius * math.sin(math.radians(a)), radius * math.cos(math.radians(a))
        # Neighbours overlap a little to close the outer seam; a hair of height between
        # them keeps their tops from flickering into each other.
        lift = 0.004 if i % 2 else 0.0
        shade = "#f4d58d"
        children.append({"name": "Seg%d" % i, "layer": "Tile",
                         "position": [round(x, 4), -THICK / 2 + lift, round(z, 4)],
                         "rotation": [0, round(a + 90, 4), 0],
                         "components": [box_collider([chord, THICK, width], [0, 0, 0])],
                         "children": [look("Look", "Box", shade, [0, 0, 0], [chord, THICK, width])]})
    return {"name": "Crescent",
            "components": [{"type": "RotatingPlatform", "angularVelocity": [0, 12, 0]},
                           {"type": "Rigidbody", "isKinematic": True, "useGravity": False}],
            "children": children}


def stall(name, awning, stripe):
    # A market stall: counter, posts and a striped awning; unbreakable.
    return {"name": name, "layer": "Obstacle",
            "components": [{"type": "NotBrockenLet", "Collider": "."}, box_collider([1.9, 1.1, 1.3], [0, 0.55, 0])],
            "children": [look("Counter", "Box", "#b5835a", [0, 0.45, 0.1], [1.8, 0.9, 1.0], blobShadow=True),
                         look("Goods", "Box", stripe, [0, 0.98, 0.1], [1.5, 0.16, 0.7]),
                         look("PostL", "Cylinder", "#6b4f3a", [-0.85, 1.0, -0.45], [0.12, 1.0, 0.12]),
                         look("PostR", "Cylinder", "#6b4f3a", [0.85, 1.0, -0.45], [0.12, 1.0, 0.12]),
                         look("Awning", "Box", awning, [0, 2.0, -0.1], [2.1, 0.12, 1.5], [12, 0, 0]),
                         look("AwningStripe", "Box", stripe, [0, 2.02, -0.1], [0.7, 0.13, 1.52], [12, 0, 0])]}


def market_crates():
    return {"name": "MarketCrates", "layer": "Obstacle",
            "components": [{"type": "BrokenLet", "Pivot": "Pivot", "Collider": ".", "ParticleSystem": "Dust",
                            "ActiveElements": ["Crate", "Fruit"]},
                           box_collider([1.0, 0.9, 1.0], [0, 0.45, 0])],
            "children": [{"name": "Pivot", "position": [0, 0.2, 0]},
                         {"name": "Dust", "position": [0, 0.5, 0],
                          "components": [{"type": "ParticleSystem", "burstCount": 18, "lifetime": 0.8, "speed": 4,
                                          "size": 0.16, "color": "#e76f51", "gravity": 8, "spread": 80}]},
                         look("Crate", "Box", "#c98b4b", [0, 0.35, 0], [0.95, 0.7, 0.95], blobShadow=True),
                         {"name": "Fruit", "children": [
                             look("Apple%d" % i, "Sphere", c, [x, 0.8, z], [0.28, 0.28, 0.28])
                             for i, (x, z, c) in enumerate([(-0.2, -0.2, "#e63946"), (0.2, -0.2, "#f77f00"),
                                                            (-0.2, 0.2, "#f77f00"), (0.2, 0.2, "#e63946"),
                                                            (0, 0, "#fcbf49")])]}]}


def main():
    os.makedirs(OUT, exist_ok=True)
    write("GroundTile", ground_tile("GroundTile", "#9ccf5a"))
    write("GroundTileAlt", ground_tile("GroundTileAlt", "#8cc04e"))
    write("HexTile", hex_tile("HexTile", "#ffd166"))
    write("HexTileAlt", hex_tile("HexTileAlt", "#f6bd60"))
    write("WaterTile", water_tile("WaterTile", "Box", [TILE, 0.2, TILE]))
    write("HexWaterTile", water_tile("HexWaterTile", "HexPrism", [2 * HEX * SHRINK, 0.2, 2 * HEX * SHRINK], [0, 90, 0]))
    write("Rock", rock())
    write("Pillar", pillar())
    write("Wall", wall())
    write("CrateStack", crate_stack())
    write("Box", box())
    write("Mover", mover())
    write("MovingPlatform", moving_platform())
    write("RotatingPlatform", rotating_platform())
    write("Crescent", crescent())
    write("MarketStall", stall("MarketStall", "#e63946", "#ffffff"))
    write("MarketStallBlue", stall("MarketStallBlue", "#277da1", "#f9c74f"))
    write("MarketCrates", market_crates())


if __name__ == "__main__":
    main()
