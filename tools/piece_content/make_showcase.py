#!/usr/bin/env python3
"""Writes content/scenes/PiecesShowcase.json: every arena piece on one small floor,
seen from a camera like the game's, for looking at the pieces under Xvfb:
    build/release/app/kelvash --scene PiecesShowcase --frames 120 --screenshot /tmp/pieces.png
"""
import json

objects = [
    {"name": "Main Camera", "position": [0, 15, -15.5], "rotation": [48, 0, 0],
     "components": [{"type": "Camera", "fieldOfView": 50, "horizonColor": "#c9ecff", "zenithColor": "#4aa3f0",
                     "nadirColor": "#2f5fb0"}]},
    {"name": "Sun", "rotation": [52, -35, 0],
     "components": [{"type": "DirectionalLight", "color": "#fff4e0", "intensity": 1.05, "skyAmbient": "#a9c8f0",
                     "groundAmbient": "#b39c80"}]},
]
floor = {"name": "Floor", "children": []}
# A 7 x 5 checker of square tiles; one tile shows the flash half way, one is fully white.
for i in range(7):
    for j in range(5):
        tile = {"name": "G_%d_%d" % (i, j), "prefab": "level/" + ("GroundTile" if (i + j) % 2 == 0 else "GroundTileAlt"),
                "position": [-6 + 2 * i, 0, -4 + 2 * j]}
        floor["children"].append(tile)
# How a falling ring reads: half way through the flash, and fully white.
for k, (x, flash) in enumerate([(4, 0.5), (6, 1.0)]):
    floor["children"].append(
        {"name": "Flash%d" % k, "layer": "Tile", "position": [x, 0, -6],
         "components": [{"type": "GroundPlatform", "MeshRenderer": "Floor/Flash%d/Look" % k},
                        {"type": "BoxCollider", "size": [2, 0.5, 2], "center": [0, -0.25, 0]}],
         "children": [{"name": "Look", "position": [0, -0.25, 0], "scale": [2, 0.5, 2],
                       "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#9ccf5a",
                                       "tint": [1, 1, 1, flash]}]}]})
# Water along the front edge, a hex strip along the back.
for i in range(3):
    floor["children"].append({"name": "W_%d" % i, "prefab": "level/WaterTile", "position": [-2 + 2 * i, 0, -6]})
for i in range(6):
    floor["children"].append({"name": "H_%d" % i, "prefab": "level/" + ("HexTile" if i % 2 == 0 else "HexTileAlt"),
                              "position": [-5.2 + 2.078 * i, 0, 7.2 + (1.8 if i % 2 else 0)]})
objects.append(floor)
pieces = [("Rock", "Rock", [-6, 0, 4]), ("Pillar", "Pillar", [-4, 0, 4]), ("Wall", "Wall", [-2, 0, 4]),
          ("CrateStack", "CrateStack", [0, 0, 4]), ("MarketStall", "MarketStall", [2, 0, 4]),
          ("MarketStallBlue", "MarketStallBlue", [4, 0, 4]), ("MarketCrates", "MarketCrates", [6, 0, 4]),
          ("Box", "Box", [-4, 0, 0]), ("Box2", "Box", [4, 0, -2])]
for name, prefab, pos in pieces:
    objects.append({"name": name, "prefab": "level/" + prefab, "position": pos})
objects.append({"name": "Mover", "prefab": "level/Mover", "position": [-2, 0, 0]})
objects.append({"name": "MovingPlatform", "prefab": "level/MovingPlatform", "position": [9, 0, -4], "rotation": [0, -90, 0]})
objects.append({"name": "RotatingPlatform", "prefab": "level/RotatingPlatform", "position": [-11, 0, 0]})
objects.append({"name": "Crescent", "prefab": "level/Crescent", "position": [0, -0.6, 2], "scale": [1, 1, 1]})

with open("content/scenes/PiecesShowcase.json", "w") as f:
    json.dump({"name": "PiecesShowcase", "objects": objects}, f, indent=2)
    f.write("\n")
