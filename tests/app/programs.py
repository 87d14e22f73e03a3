"""What the tests of the built programs share. CTest runs them in the build folder."""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path
from typing import NamedTuple

sys.path.insert(0, str(Path(__file__).parents[2] / "tools/driver"))
from drive import Drive

GAME = Path("brimlow").resolve()
DRIVER = Path("brimlow-drive").resolve()
TESTS = Path("brimlow-tests").resolve()

# The graphics drivers keep memory until the process ends. The other tests look for our own leaks.
os.environ.update(ASAN_OPTIONS="detect_leaks=0", SDL_AUDIODRIVER="none", LC_ALL="C")
for variable in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
    os.environ.pop(variable, None)


def gather_lines(stream):
    """The list into which a thread, started here, gathers the lines of the stream until it ends; and that
    thread."""
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(stream))
    reader.start()
    return lines, reader


def xdotool(display, *words):
    """What xdotool answers on the display that the environment names."""
    command = ["xdotool", *map(str, words)]
    return subprocess.check_output(command, env=display, text=True, timeout=120).strip()


def dangle(data):
    """Makes the data folder with a save that links to nothing that can be made, so that every save fails."""
    data.mkdir()
    (data / "preferences.json").symlink_to("gone/save.json")


class User(NamedTuple):
    uid: int
    gid: int
    game: Path  # The game as this user may run it.


class Case(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def run_game(self, *options, program=GAME, data_dir="data", **variables):
        folder = [] if data_dir is None else ["--data-dir", self.folder / data_dir]
        command = [program, *folder, *options]
        environment = os.environ | variables
        return subprocess.run(command, env=environment, capture_output=True, text=True, timeout=120)

    def wait_for(self, what, condition, running=None, pause=0.05):
        """Asks the condition again after each pause until it holds, and fails after two minutes, or at
        once if the program that is running ends meanwhile."""
        deadline = time.monotonic() + 120
        while not condition():
            if running:
                self.assertIsNone(running.poll(), f"the program ended before {what}")
            self.assertLess(time.monotonic(), deadline, f"never saw {what}")
            time.sleep(pause)

    def another_user(self, number=65534):
        """The user and the group of that number, nobody's by default, and the game as that user may run
        it, where this test may run the game as that user; else False. A build folder within one of root's
        own, which no other user may enter, keeps the user from the game as built: then it runs a copy, in
        the test's folder."""
        if os.geteuid() != 0:
            return False
        # The user must reach the game, its assets and the test's folder, where its data goes.
        self.folder.chmod(0o755)
        if self.runs_as(number, GAME):
            return User(number, number, GAME)
        copy = self.folder / "game"
        shutil.copytree(GAME.parent / "assets", copy / "assets")
        shutil.copy2(GAME, copy)
        game = copy / GAME.name
        return User(number, number, game) if self.runs_as(number, game) else False

    def runs_as(self, number, game):
        """Whether the user and the group of that number can run the game."""
        try:
            probe = subprocess.run(
                [game, "--version"],
                user=number,
                group=number,
                extra_groups=[],
                capture_output=True,
                timeout=120,
            )
        except PermissionError:
            return False
        return probe.returncode == 0

    def play_until_a_save_fails(self, data, **options):
        """The game, started on the data folder, once it has told that a save failed; the lines of its
        error stream, read into a pipe, which a limit on the size of files does not touch; and their
        reader, which ends with the game."""
        command = [GAME, "--data-dir", data, "--windowed", "320x180"]
        environment = os.environ | {"SDL_VIDEODRIVER": "dummy"}
        game = subprocess.Popen(
            command, stderr=subprocess.PIPE, text=True, env=environment, **options
        )
        self.addCleanup(game.stderr.close)
        self.addCleanup(game.wait)
        self.addCleanup(game.kill)
        told, reader = gather_lines(game.stderr)

        def failed():
            self.assertIsNone(game.poll(), f"the game ended: {told}")
            return any("Cannot save" in line for line in told)

        self.wait_for("the save fail", failed)
        return game, told, reader

    def quit_window(self, game, display):
        """Quits the game in its window on the display as a player does, with Ctrl+Q, and waits for it."""
        window = xdotool(display, "search", "--sync", "--onlyvisible", "--name", "Mahjong Brimlow")
        xdotool(display, "windowfocus", "--sync", window, "key", "ctrl+q")
        self.assertEqual(game.wait(120), 0)


def companions(name, **variables):
    """The processes shown by this name whose environment holds these variables, as the program's had."""
    wanted = {f"{key}={value}".encode() for key, value in variables.items()}
    found = []
    for stat in Path("/proc").glob("[0-9]*/stat"):
        try:
            text = stat.read_text()
            environment = set((stat.parent / "environ").read_bytes().split(b"\0"))
        except OSError:
            continue
        if text[text.index("(") + 1 : text.rindex(")")] == name and wanted <= environment:
            found.append(int(stat.parent.name))
    return found
