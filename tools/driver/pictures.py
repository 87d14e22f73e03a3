#!/usr/bin/env python3
"""Builds the game and takes the README's pictures again, into docs/."""

import subprocess
from pathlib import Path

from drive import Drive

ROOT = Path(__file__).resolve().parents[2]
DRIVER = ROOT / "build/release/brimlow-drive"


def shoot(game, name):
    game.send("move 0 0")
    reply = game.send(f"shot {ROOT / 'docs' / name}.png")
    if "error" in reply:
        raise RuntimeError(reply["error"])


def menus():
    with Drive(DRIVER, "--size", "960x540") as game:
        game.send("wait 3")
        shoot(game, "menu")
        game.press("but_play")
        shoot(game, "chooser")


def board():
    with Drive(DRIVER, "--size", "1600x900", "--seed", "3") as game:
        game.send("game classic")
        game.press("but_skip")
        game.send("wait 4")

        first_with_face = {}
        for tile in game.free_tiles("classic"):
            twin = first_with_face.setdefault(game.find(tile)["sprite"], tile)
            if twin != tile:
                game.press(twin)
                game.press(tile)
                break
        game.send("wait 5")
        game.press("tile_126")
        shoot(game, "board")


if __name__ == "__main__":
    subprocess.run([ROOT / "play", "--version"], check=True)
    menus()
    board()
