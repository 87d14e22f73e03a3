"""The game in a real window, from outside."""

import itertools
import json
import os
import signal
import socket
import struct
import subprocess
import unittest
from pathlib import Path

from programs import DRIVER, GAME, Case, Drive, companions, dangle, gather_lines, xdotool


class RealWindow(Case):
    """Xvfb keeps its screen in a file, which is how this test sees the game."""

    SIZE = (960, 540)
    SHRUNK = 0.75

    def setUp(self):
        super().setUp()
        _, self.display = self.start_server(self.folder)

    def start_server(self, folder=None):
        """An X server, which keeps its screen in the folder if one is given, and the environment that leads
        to it."""
        screen = "{}x{}x24".format(*self.SIZE)
        command = ["Xvfb", "-displayfd", "1", "-screen", "0", screen]
        command += ["-fbdir", folder] if folder else []
        server = self.start(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        return server, os.environ | {"DISPLAY": ":" + server.stdout.readline().decode().strip()}

    def start(self, command, **options):
        process = self.enterContext(subprocess.Popen(command, **options))
        self.addCleanup(process.terminate)
        return process

    def xdotool(self, *words):
        return xdotool(self.display, *words)

    def click(self, point):
        self.xdotool("mousemove", round(point[0]), round(point[1]), "click", "--delay", 0, 1)

    def row(self, point, length=1):
        """Pixels from `point` to the right, as blue, green, red and a spare byte."""
        dump = (self.folder / "Xvfb_screen0").read_bytes()
        header = struct.unpack_from(">25I", dump)
        start = header[0] + 12 * header[19] + round(point[1]) * header[12] + 4 * round(point[0])
        return dump[start : start + 4 * length]

    def amber_beside(self, point, offset):
        blue, _, red, _ = self.row((point[0] + offset, point[1]))
        return red > 200 and blue < 170

    def survey(self, size):
        """Where things are, according to the driver."""
        with Drive(DRIVER, "--size", size, "--ads", "none") as game:
            game.send("wait 1")
            places = {}
            for name in (
                "but_play",
                "but_right",
                "but_left",
                "layout_pyramids",
                "but_next",
                "but_skip",
            ):
                places[name] = game.centre(name)
                game.press(name)
            for name in ("but_hint", "text_score"):
                places[name] = game.centre(name)
            return places, [game.centre(name) for name in game.free_tiles("pyramids")]

    def test_from_first_launch_to_a_matched_pair_and_out(self):
        size = "{}x{}".format(*self.SIZE)
        places, free_tiles = self.survey(size)
        data = self.folder / "data"
        options = ["--windowed", size, "--ads", "none", "--data-dir", data]
        game = self.start([GAME, *options], env=self.display)

        self.wait_for("the menu", lambda: self.amber_beside(places["but_play"], -25))
        self.click(places["but_play"])
        self.wait_for("the chooser", lambda: self.amber_beside(places["but_right"], -14))
        self.click(places["layout_pyramids"])
        self.wait_for("the tutorial", lambda: self.amber_beside(places["but_next"], -13))
        self.click(places["but_skip"])
        saved = lambda: json.loads((data / "preferences.json").read_text())
        self.wait_for("the save", lambda: "tutorialDisabled" in saved())

        # The rest is played in a smaller window, to which picture and pointer must be scaled.
        window = self.xdotool("search", "--name", "Mahjong Brimlow")
        shrunk = lambda point: [value * self.SHRUNK for value in point]
        self.xdotool("windowsize", window, *map(round, shrunk(self.SIZE)))
        self.wait_for("it shrink", lambda: self.amber_beside(shrunk(places["but_hint"]), -10))

        # The deal is unknown, but it has an open pair.
        score = lambda: self.row(
            shrunk((places["text_score"][0] - 40, places["text_score"][1])), 60
        )
        nought = score()
        for pair in itertools.combinations(free_tiles, 2):
            for tile in pair:
                self.click(shrunk(tile))
        self.wait_for("points", lambda: score() != nought)
        self.quit_window(game, self.display)

    def test_opener_of_a_link_gets_what_the_game_was_given_and_outlives_it(self):
        size = "{}x{}".format(*self.SIZE)
        with Drive(DRIVER, "--size", size, "--ads", "none") as driven:
            driven.send("wait 1")
            play, options = driven.centre("but_play"), driven.centre("but_options")
            driven.press("but_options")
            driven.send("wait 1")
            if not driven.seen("but_more_games"):
                self.skipTest("the game was built with no link for more games")
            link = driven.centre("but_more_games")
        # The desktop's opener, as the game finds it, tells what it was given, and writes once the game has
        # gone, as a browser that it starts would.
        tools, seen, gone = self.folder / "tools", self.folder / "seen", self.folder / "gone"
        tools.mkdir()
        (tools / "xdg-open").write_text(
            "#!/bin/sh\n"
            "told=$(cat /proc/$$/fdinfo/1 /proc/$$/fdinfo/2 /proc/$$/status; readlink /proc/$$/fd/1)\n"
            f'echo "$told" > "{seen}"\n'
            f'while [ ! -e "{gone}" ]; do sleep 0.1; done\n'
            "echo outlived\n"
        )
        (tools / "xdg-open").chmod(0o755)
        reader, writer = socket.socketpair()
        self.addCleanup(reader.close)
        given = os.readlink(f"/proc/self/fd/{writer.fileno()}")
        arguments = ["--windowed", size, "--ads", "none", "--data-dir", self.folder / "data"]
        environment = self.display | {"PATH": f"{tools}:{os.environ['PATH']}"}
        game = self.start([GAME, *arguments], env=environment, stdout=writer, stderr=writer)
        writer.close()
        told, listener = gather_lines(reader.makefile(errors="replace"))

        self.wait_for("the menu", lambda: self.amber_beside(play, -25))
        self.click(options)
        self.wait_for("the opener start", lambda: seen.exists() or self.click(link), pause=1)
        self.quit_window(game, self.display)
        gone.touch()
        listener.join(120)
        self.assertIn("outlived\n", told)

        lines = seen.read_text().splitlines()
        flags = [int(line.split()[1], 8) for line in lines if line.startswith("flags:")]
        self.assertEqual([flag & os.O_NONBLOCK for flag in flags], [0, 0])
        ignored = int(next(line for line in lines if line.startswith("SigIgn:")).split()[1], 16)
        for number in (signal.SIGPIPE, signal.SIGXFSZ, signal.SIGHUP):
            self.assertFalse(ignored >> (number - 1) & 1, f"{number!r} stays ignored")
        self.assertEqual(lines[-1], given)

    def test_game_started_with_its_streams_closed_answers_and_quits(self):
        data = self.folder / "data"
        options = ["--windowed", "640x360", "--ads", "none", "--data-dir", data]
        # The first lines are logged before the main menu saves.
        closed = ["sh", "-c", 'exec "$0" "$@" <&- >&- 2>&-', GAME, *options]
        game = self.start(closed, env=self.display)
        # A game that is stuck answers nothing but a kill.
        self.addCleanup(game.kill)
        self.wait_for("the save", (data / "preferences.json").exists)
        self.quit_window(game, self.display)

    def test_game_ends_as_asked_while_a_notice_is_open(self):
        # A launcher's stop, a hang-up and Ctrl+C each end the game as quitting does, with the status that
        # they give with no notice open, and the notice stays for the player.
        for ending in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(ending.name):
                data = self.folder / ending.name
                data.mkdir()
                (data / "preferences.json").write_text('{"MahjongBrimlow": 1, "coins": "5000"}')
                options = ["--windowed", "320x180", "--ads", "none", "--data-dir", data]
                game = self.start([GAME, *options], env=self.display)
                self.addCleanup(game.kill)
                # The notice comes before the game's window, which shows with its first picture.
                copy = data / "preferences.json.damaged-1"
                self.wait_for("the save kept aside", copy.exists, running=game)
                self.xdotool("search", "--sync", "--onlyvisible", "--name", "Mahjong Brimlow")
                game.send_signal(ending)
                try:
                    self.assertEqual(game.wait(30), 0)
                except subprocess.TimeoutExpired:
                    self.fail(f"{ending.name} did not end the game while its notice was open")
                notice = companions("brimlow notice", DISPLAY=self.display["DISPLAY"])
                self.assertNotEqual(notice, [])
                for process in notice:
                    os.kill(process, signal.SIGKILL)

    def test_save_that_fails_is_told_when_the_display_goes(self):
        for name, plant, failing, last in (
            ("a dangling link", dangle, True, "^The last save, to .*, failed"),
            (
                "a save that works",
                Path.mkdir,
                False,
                "^brimlow: lost the connection to the display :",
            ),
        ):
            with self.subTest(name):
                data = self.folder / name
                plant(data)
                server, display = self.start_server()
                options = ["--windowed", "320x180", "--ads", "none", "--data-dir", data]
                game = self.start([GAME, *options], env=display, stderr=subprocess.PIPE, text=True)
                self.addCleanup(game.kill)
                told, reader = gather_lines(game.stderr)

                def saved():
                    self.assertIsNone(game.poll(), f"the game ended: {told}")
                    failed = any("Cannot save" in line for line in told)
                    return failed or (data / "preferences.json").is_file()

                # The main menu saves a new player's state, or fails to.
                self.wait_for("the save", saved)
                server.terminate()
                self.assertEqual(game.wait(120), 1)
                reader.join()
                self.assertRegex(told[-1], last)
                self.assertEqual(any("The last save" in line for line in told), failing)
                self.assertEqual([*data.glob("*.tmp")], [])

    def test_game_plays_on_where_the_graphics_driver_fails(self):
        size = "{}x{}".format(*self.SIZE)
        with Drive(DRIVER, "--size", size, "--ads", "none") as driven:
            driven.send("wait 1")
            play = driven.centre("but_play")
        # Mesa finds no driver there, and the X server then refuses the context that it asks for.
        broken = {"LIBGL_DRIVERS_PATH": "/nonexistent"}
        for name, variables in (
            ("any renderer", broken),
            ("software renderer", broken | {"SDL_RENDER_DRIVER": "software"}),
        ):
            with self.subTest(name):
                data = self.folder / name
                options = ["--windowed", size, "--ads", "none", "--data-dir", data]
                game = self.start([GAME, *options], env=self.display | variables)
                self.addCleanup(game.kill)

                self.wait_for("the menu", lambda: self.amber_beside(play, -25), running=game)
                self.wait_for("the save", (data / "preferences.json").exists)
                self.quit_window(game, self.display)


if __name__ == "__main__":
    unittest.main()
