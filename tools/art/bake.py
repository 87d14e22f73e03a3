"""Bakes the given parts of assets/. Run it through `bake`, which checks their names and installs
the tools.

Each part is a module or package in this folder with a function `bake(assets)`.
"""

import importlib
import sys
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"


def main(parts):
    for part in parts:
        print(f"Baking {part}", flush=True)
        importlib.import_module(part).bake(ASSETS)


if __name__ == "__main__":
    main(sys.argv[1:])
