"""Bakes the named parts of assets/, or all. Run it through `bake`, which installs its tools.

Each part is a module or package in this folder with a function `bake(assets)`.
"""

import importlib
import sys
from pathlib import Path

PARTS = ("tiles", "interface", "previews", "examples", "icon", "scenery", "sound")
ASSETS = Path(__file__).resolve().parents[2] / "assets"


def main(parts):
    if not set(parts) <= set(PARTS):
        sys.exit(f"usage: tools/art/bake [{'|'.join(PARTS)}]...")
    for part in parts or PARTS:
        print(f"Baking {part}", flush=True)
        importlib.import_module(part).bake(ASSETS)


if __name__ == "__main__":
    main(sys.argv[1:])
