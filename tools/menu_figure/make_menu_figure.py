#!/usr/bin/env python3
"""Writes content/prefabs/ui/figure/MenuFigure.json: the fighter's look for the menus.

The same rig and skin objects as the fighter's Visual prefab, without the fighter's
abilities: an animator with the menu poses (content/animation/MenuFighter.json) and
the pose driver that places the limbs. Run it again whenever Visual.json changes.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOURCE = os.path.join(ROOT, "content", "prefabs", "fighter", "Visual.json")
TARGET = os.path.join(ROOT, "content", "prefabs", "ui", "figure", "MenuFigure.json")


def main():
    with open(SOURCE) as f:
        visual = json.load(f)
    figure = {
        "name": "MenuFigure",
        "components": [
            {"type": "Animator", "controller": "MenuFighter"},
            {"type": "FighterPoseDriver", "animator": "."},
        ],
        "children": visual["children"],
    }
    os.makedirs(os.path.dirname(TARGET), exist_ok=True)
    with open(TARGET, "w") as f:
        json.dump(figure, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
