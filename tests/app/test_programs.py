"""The built programs, from outside. CTest runs this in the build folder."""

import contextlib
import ctypes.util
import itertools
import json
import os
import re
import resource
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from unittest import mock
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[2] / "tools/driver"))
from drive import Drive

GAME = Path("brimlow").resolve()
DRIVER = Path("brimlow-drive").resolve()
TESTS = Path("brimlow-tests").resolve()

# The graphics drivers keep memory until the process ends. The other tests look for our own leaks.
os.environ.update(ASAN_OPTIONS="detect_leaks=0", SDL_AUDIODRIVER="none", LC_ALL="C")
for variable in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
    os.environ.pop(variable, None)


# Once the file BRIMLOW_TEST_AFTER is there, writes BRIMLOW_TEST_LINES numbered lines into the error stream,
# then "the last word", and aborts.
CRASHING_LIBRARY = r"""
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static void* crash(void* count) {
    while (access(getenv("BRIMLOW_TEST_AFTER"), F_OK) != 0)
        usleep(50000);
    for (int number = 0; number < *(int*)count; ++number)
        fprintf(stderr, "line %04d %.*s\n", number, number % 90,
                "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
    fputs("the last word\n", stderr);
    abort();
}

__attribute__((constructor)) static void start(void) {
    static int count;
    static pthread_t thread;
    const char* lines = getenv("BRIMLOW_TEST_LINES");
    if (lines) {
        count = atoi(lines);
        pthread_create(&thread, 0, crash, &count);
    }
}
"""


def dangle(data):
    """Makes the data folder with a save that links to nothing that can be made, so that every save fails."""
    data.mkdir()
    (data / "preferences.json").symlink_to("gone/save.json")


class Case(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def run_game(self, *options, program=GAME, data_dir="data", **variables):
        folder = [] if data_dir is None else ["--data-dir", self.folder / data_dir]
        command = [program, *folder, *options]
        environment = os.environ | variables
        return subprocess.run(command, env=environment, capture_output=True, text=True, timeout=120)


class CommandLine(Case):
    def assert_fails_naming(self, result, word):
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertRegex(result.stderr.splitlines()[-1], f"^brimlow: .*{word}")

    def test_bad_usage_is_explained(self):
        size = "--windowed needs a size such as 1280x720, each side from 120 to 8192"
        played = (
            (["--nonsense"], 'there is no option "--nonsense"'),
            (["--window", "1280x720"], 'there is no option "--window"'),
            (["--window=1280x720"], 'there is no option "--window"'),
            (["1280x720"], '"1280x720" is not an option'),
            ([""], '"" is not an option'),
            (["--ads=other"], '--ads needs house or none, not "other"'),
            (["--ads", ""], '--ads needs house or none, not ""'),
            (["--ads"], "--ads needs house or none"),
            (["--data-dir"], "--data-dir needs a folder"),
            # As from a launcher whose variable is unset, which must not mean the usual folder.
            (["--data-dir", ""], '--data-dir needs a folder, not ""'),
            (["--data-dir", "a", "--data-dir", "b"], "--data-dir is given more than once"),
            (["--performance-overlay=maybe"], '--performance-overlay takes no value, not "maybe"'),
            (["--windowed"], size),
            (["--windowed="], size),
            (["--windowed", "--ads", "none"], size),
            (["--windowed", ""], f'{size}, not ""'),
            (
                ["--windowed", "1280x720", "--windowed", "800x600"],
                "--windowed is given more than once",
            ),
            *(
                ([f"--windowed={side}"], f'{size}, not "{side}"')
                for side in ("800", "0x600", "800x600x2", "-8x9", "99999x600")
            ),
            # After "--", nothing is an option, whatever it looks like.
            (["--", "--help"], '"--help" is not an option'),
            (["--windowed=1280x720", "--", "foo", "bar"], '"foo" is not an option'),
            (["--data-dir", "--", "a"], "--data-dir needs a folder"),
        )
        seed = "--seed needs a whole number from 0 to 4294967295"
        dpi = "--dpi needs a number from 0 to 10000"
        driven = (
            (["--seed", "-1"], f'{seed}, not "-1"'),
            (["--seed=4294967296"], f'{seed}, not "4294967296"'),
            (["--seed"], seed),
            (["--seed", "1", "--seed", "2"], "--seed is given more than once"),
            *(
                ([f"--dpi={value}"], f'{dpi}, not "{value}"')
                for value in ("abc", "nan", "-1", "10001", "9x")
            ),
            (["--language"], "--language needs a language by its English name"),
            (["--", "look"], '"look" is not an option'),
        )
        for program, cases in ((GAME, played), (DRIVER, driven)):
            for options, message in cases:
                with self.subTest(program=program.name, options=options):
                    result = self.run_game(
                        *options, program=program, data_dir=None, HOME=str(self.folder)
                    )
                    self.assertEqual(result.returncode, 2, result.stderr)
                    told = (
                        f'{program.name}: {message}\nTry "{program.name} --help" for the options.\n'
                    )
                    self.assertEqual(result.stderr, told)
        # The help wins wherever it stands among the options.
        for options in (["--help"], ["--help", "--windowed", "x"], ["--nonsense", "-h", "--"]):
            with self.subTest(options):
                usage = self.run_game(*options)
                self.assertEqual((usage.returncode, usage.stderr), (0, ""))
                self.assertRegex(usage.stdout, r"\n  --ads house\|none +Show")
        self.assertEqual(self.run_game("--version").stdout, "Mahjong Brimlow 1.05\n")

    def test_no_display(self):
        # As from a wrapper script that ends the options it passes on.
        for options in ([], ["--windowed=1280x720", "--"]):
            with self.subTest(options):
                result = self.run_game(*options)
                self.assert_fails_naming(result, "display")
                self.assertEqual(len(result.stderr.splitlines()), 1)

    def test_second_game_on_one_folder(self):
        with Drive(DRIVER, "--data-dir", self.folder / "data") as first:
            first.send("look")
            # The display is opened before the save folder, so the game needs one to get that far.
            result = self.run_game(SDL_VIDEODRIVER="dummy")
            self.assert_fails_naming(result, "already running")

    def fill(self, reader, writer):
        """Fills a pipe or a socket that nobody reads."""
        os.set_blocking(writer, False)
        with contextlib.suppress(BlockingIOError):
            while True:
                os.write(writer, b"x" * 4096)
        # Left non-blocking, the pipe would not block the game either way.
        os.set_blocking(writer, True)
        self.addCleanup(os.close, reader)

    def test_failure_told_into_a_full_pipe_still_ends_the_game(self):
        (self.folder / "data").write_text("a file where the folder should be")
        reader, writer = os.pipe()
        self.fill(reader, writer)
        command = [GAME, "--data-dir", self.folder / "data"]
        environment = os.environ | {"SDL_VIDEODRIVER": "dummy"}
        with subprocess.Popen(command, stderr=writer, env=environment) as game:
            os.close(writer)
            try:
                self.assertEqual(game.wait(120), 1)
            finally:
                game.kill()

    def test_output_that_nobody_reads_does_not_stop_the_game(self):
        def closed(reader, writer):
            os.close(reader)

        def stream_socket():
            return tuple(end.detach() for end in socket.socketpair())

        def stopped(reader, writer):
            """Ctrl+S on a terminal: it takes no more output until Ctrl+Q."""
            os.write(reader, b"\x13")
            self.addCleanup(os.close, reader)

        # As the start of the sound finds no sound card, or here no such device, the sound library writes
        # its complaint straight into the error stream. Where the library is missing, nothing complains.
        complaint = {"SDL_AUDIODRIVER": "alsa", "AUDIODEV": "nonexistent"}
        has_library = ctypes.util.find_library("asound") is not None
        # A stream made by root, into which a game run as nobody writes, as under su or sudo -u.
        another = self.another_user()
        for name, ends, spoil, variables, user in (
            ("closed", os.pipe, closed, {}, None),
            ("full", os.pipe, self.fill, {}, None),
            ("full, and a library complains", os.pipe, self.fill, complaint, None),
            ("a full socket, and a library complains", stream_socket, self.fill, complaint, None),
            (
                "another user's full pipe, and a library complains",
                os.pipe,
                self.fill,
                complaint,
                another,
            ),
            ("another user's stopped terminal", os.openpty, stopped, complaint, another),
        ):
            with self.subTest(name):
                if variables and not has_library:
                    self.skipTest("no sound library")
                if user is False:
                    self.skipTest("the game cannot be run as another user here")
                data = self.folder / name
                reader, writer = ends()
                spoil(reader, writer)
                command = [GAME, "--data-dir", data, "--windowed", "320x180"]
                environment = os.environ | {"SDL_VIDEODRIVER": "dummy"} | variables
                if user:
                    data.mkdir()
                    os.chown(data, *user)
                game = subprocess.Popen(
                    command,
                    stdout=writer,
                    stderr=writer,
                    env=environment,
                    user=user and user[0],
                    group=user and user[1],
                    extra_groups=user and [],
                )
                # A game that is stuck answers nothing but a kill.
                self.addCleanup(game.wait)
                self.addCleanup(game.kill)
                os.close(writer)
                # The main menu saves a new player's state after the first lines are written.
                deadline = time.monotonic() + 120
                while not (data / "preferences.json").exists():
                    self.assertIsNone(game.poll(), "the game ended")
                    self.assertLess(time.monotonic(), deadline, "the game never saved")
                    time.sleep(0.05)
                time.sleep(0.5)
                self.assertIsNone(game.poll(), "the game ended")
                game.terminate()
                self.assertEqual(game.wait(120), 0)

    def another_user(self, number=65534):
        """The user and the group of that number, nobody's by default, where this test may run the game as
        that user; else False."""
        user = (number, number)
        if os.geteuid() != 0:
            return False
        # The user must reach the game, its assets and its folder.
        self.folder.chmod(0o755)
        probe = [GAME, "--version"]
        reached = subprocess.run(
            probe, user=user[0], group=user[1], extra_groups=[], capture_output=True
        )
        return user if reached.returncode == 0 else False

    def test_thread_that_cannot_start_is_named(self):
        # A limit on the processes of a user binds no one but root, and counts every process of the user:
        # so a user that no other process is, who owns the data folder.
        user = self.another_user(65533)
        if not user:
            self.skipTest("the game cannot be run as another user here")
        # Under the least, the relay cannot start either, and says so first.
        for limit in (1, 4):
            with self.subTest(limit=limit):
                data = self.folder / str(limit)
                data.mkdir()
                os.chown(data, *user)
                result = subprocess.run(
                    [GAME, "--data-dir", data, "--windowed", "320x180"],
                    env=os.environ | {"SDL_VIDEODRIVER": "dummy"},
                    user=user[0],
                    group=user[1],
                    extra_groups=[],
                    preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NPROC, (limit, limit)),
                    capture_output=True,
                    text=True,
                    timeout=120,
                )
                self.assert_fails_naming(result, "cannot start a thread to decode the pictures: ")

    def test_what_is_written_before_the_end_arrives_whole(self):
        # A library that, once the game is under way, writes many lines into the error stream and then
        # crashes the game, as one that fails would.
        library = self.folder / "crash.so"
        source = self.folder / "crash.c"
        source.write_text(CRASHING_LIBRARY)
        subprocess.run(["cc", "-shared", "-fPIC", "-o", library, source, "-lpthread"], check=True)
        lines = [f"line {number:04} {'x' * (number % 90)}" for number in range(2000)] + [
            "the last word"
        ]
        crash = {
            "LD_PRELOAD": str(library),
            "BRIMLOW_TEST_LINES": str(len(lines) - 1),
            "ASAN_OPTIONS": os.environ["ASAN_OPTIONS"] + ":verify_asan_link_order=0",
            "SDL_VIDEODRIVER": "dummy",
        }
        help_text = self.run_game("--help", data_dir=None).stdout

        def stream_socket():
            ends = socket.socketpair()
            # A small buffer, as a journal that is busy leaves.
            ends[0].setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            return tuple(end.detach() for end in ends)

        for name, ends, pause, options, variables, expected, times in (
            ("a crash's last word through a socket", stream_socket, 0, [], crash, lines, 1),
            ("a crash's last word to a slow reader on a pipe", os.pipe, 0.01, [], crash, lines, 1),
            (
                "a crash's last word to a slow reader on a socket",
                stream_socket,
                0.01,
                [],
                crash,
                lines,
                1,
            ),
            (
                "the help through a socket",
                stream_socket,
                0,
                ["--help"],
                {},
                help_text.splitlines(),
                5,
            ),
        ):
            for _ in range(times):
                with self.subTest(name):
                    reader, writer = ends()
                    self.addCleanup(os.close, reader)
                    # The lines come once the game is under way, after its first save.
                    data = self.folder / name
                    after = {"BRIMLOW_TEST_AFTER": str(data / "preferences.json")}
                    command = [GAME, *(options or ["--data-dir", data, "--windowed", "320x180"])]
                    game = subprocess.Popen(
                        command, stdout=writer, stderr=writer, env=os.environ | variables | after
                    )
                    self.addCleanup(game.kill)
                    os.close(writer)
                    # The relay ends once every writer has gone, the game's own end with the game.
                    text = b""
                    while piece := os.read(reader, 256):
                        text += piece
                        time.sleep(pause)
                    game.wait(120)
                    told = text.decode().splitlines()
                    # The rest is what the game itself wrote, before the lines or after.
                    self.assertEqual([line for line in told if line in expected], expected)
                    if variables:
                        self.assertEqual(game.returncode, -signal.SIGABRT)

    def test_save_that_fails_is_told_however_the_game_is_told_to_end(self):
        def no_file_may_grow():
            resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))

        for name, plant, limit, ending in (
            ("a dangling link, ended", dangle, None, signal.SIGTERM),
            ("a dangling link, hung up on", dangle, None, signal.SIGHUP),
            ("a limit on the size of files, ended", Path.mkdir, no_file_may_grow, signal.SIGTERM),
        ):
            with self.subTest(name):
                data = self.folder / name
                plant(data)
                command = [GAME, "--data-dir", data, "--windowed", "320x180"]
                environment = os.environ | {"SDL_VIDEODRIVER": "dummy"}
                # Into a pipe, which a limit on the size of files does not touch.
                game = subprocess.Popen(
                    command, stderr=subprocess.PIPE, text=True, env=environment, preexec_fn=limit
                )
                self.addCleanup(game.stderr.close)
                self.addCleanup(game.wait)
                self.addCleanup(game.kill)
                told = []
                reader = threading.Thread(target=lambda: told.extend(game.stderr))
                reader.start()
                deadline = time.monotonic() + 120
                while not any("Cannot save" in line for line in told):
                    self.assertIsNone(game.poll(), f"the game ended: {told}")
                    self.assertLess(time.monotonic(), deadline, "the save never failed")
                    time.sleep(0.05)
                game.send_signal(ending)
                self.assertEqual(game.wait(120), 0)
                reader.join()
                self.assertRegex(told[-1], "^The last save, to .*, failed")
                self.assertEqual([*data.glob("*.tmp")], [])

        with subprocess.Popen(
            [DRIVER, "--data-dir", self.folder / "driven"],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            text=True,
            preexec_fn=no_file_may_grow,
        ) as driver:
            reply, _ = driver.communicate("look\n", timeout=120)
        self.assertEqual(driver.returncode, 0)
        self.assertRegex(" ".join(json.loads(reply)["log"]), "Cannot save .*File too large")

    def install(self, prefix):
        subprocess.run(
            ["cmake", "--install", ".", "--prefix", prefix], check=True, capture_output=True
        )

    def test_installed_game_finds_its_assets_and_names_a_bad_one(self):
        prefix = self.folder / "any prefix"
        self.install(prefix)
        program = prefix / "bin/brimlow"
        self.assertIn(str(program), (prefix / "share/applications/brimlow.desktop").read_text())

        for name in (
            "sprites/tileAtlas.png",
            "sprites/uiAtlas.json",
            "fonts/Vollkorn-SemiBold.ttf",
        ):
            file = prefix / "share/games/brimlow" / name
            sound = file.read_bytes()
            for spoil in (lambda: file.write_bytes(sound[:40]), file.unlink):
                with self.subTest(name):
                    spoil()
                    result = self.run_game(program=program, SDL_VIDEODRIVER="dummy")
                    self.assert_fails_naming(result, name)
            file.write_bytes(sound)

    def test_install_into_the_save_folders_prefix_is_removed_by_its_list_and_leaves_the_save(self):
        home = self.folder / "home"
        prefix = home / ".local"
        self.install(prefix)
        environment = os.environ | {"HOME": str(home), "SDL_VIDEODRIVER": "dummy"}
        environment.pop("XDG_DATA_HOME", None)
        save = prefix / "share/brimlow/preferences.json"
        game = subprocess.Popen([prefix / "bin/brimlow", "--windowed", "320x180"], env=environment)
        self.addCleanup(game.wait)
        self.addCleanup(game.kill)
        # The main menu, which it reaches only with its assets, saves a new player's state.
        deadline = time.monotonic() + 120
        while not save.exists():
            self.assertIsNone(game.poll(), "the game ended")
            self.assertLess(time.monotonic(), deadline, "the game never saved")
            time.sleep(0.05)
        game.terminate()
        self.assertEqual(game.wait(120), 0)

        installed = [Path(line) for line in Path("install_manifest.txt").read_text().splitlines()]
        self.assertEqual([file for file in installed if save.parent in file.parents], [])
        for file in installed:
            file.unlink()
        self.assertEqual([*save.parent.iterdir()], [save])


class Driver(Case):
    def test_bad_commands_change_nothing(self):
        with Drive(DRIVER) as game:
            bad = ("", "jump", "tap 1", "tap 1 2 3", "wait -1", "wait nan", "shot")
            for command in (*bad, "layout no", "game no"):
                self.assertIn("error", game.send(command), command)
            first = game.send("look")
            self.assertEqual((first["scene"], first["sounds"]), (0, ["soundtrack"]))
            self.assertIn("INIT FINISH:0", first["log"])
            self.assertEqual(game.send("wait 0.1"), {"sounds": [], "log": []})

    def test_help_lists_every_command(self):
        with Drive(DRIVER) as game:
            self.assertIn("error", game.send("help me"))
            reply = game.send("help")
            commands = reply.pop("commands")
            self.assertEqual(reply["sounds"], ["soundtrack"])
            for entry in commands:
                name = entry["command"].split()[0]
                self.assertNotIn("unknown", game.send(name).get("error", ""), name)
        names = [entry["command"].split()[0] for entry in commands]
        known = ["move", "down", "up", "tap", "wait", "game", "look", "layout", "shot", "help"]
        self.assertEqual(names, known)
        usage = self.run_game("--help", program=DRIVER, data_dir=None).stdout
        for entry in commands:
            line = rf"\n  {re.escape(entry['command'])} +{re.escape(entry['effect'])}\n"
            self.assertRegex(usage, line)

    def test_long_command_is_answered_briefly(self):
        long = "x" * 100_000_000
        with Drive(DRIVER) as game:
            status = Path(f"/proc/{game.pid}/status")
            peak = lambda: int(re.search(r"VmHWM:\s*(\d+) kB", status.read_text())[1]) * 1024
            for command, error in (
                (long, f'unknown command "{long[:64]}…"'),
                (f"layout {long}", f"there is no layout {long[:64]}…"),
                (f"shot /{long}", f"cannot write /{long[:63]}…: File name too long"),
                # Cut between letters, not within one.
                ("a" + "é" * 40, f'unknown command "a{"é" * 31}…"'),
            ):
                with self.subTest(command[:10]):
                    before = peak()
                    self.assertEqual(game.send(command)["error"], error)
                    # The line is read once, which may take twice its size as it grows, and is not
                    # copied again; the rest of the driver may take a few pages meanwhile.
                    self.assertLess(peak() - before, 3 * len(command) + (1 << 20))

    def test_commands_that_cannot_be_read_are_told(self):
        folder = os.open(self.folder, os.O_RDONLY)
        self.addCleanup(os.close, folder)
        result = subprocess.run([DRIVER], stdin=folder, capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 1)
        told = "brimlow-drive: cannot read the standard input: Is a directory"
        self.assertEqual(result.stderr.splitlines()[-1], told)

    def test_density_shots_and_data_folder(self):
        scratch = self.folder / "scratch"
        scratch.mkdir()
        with mock.patch.dict(os.environ, TMPDIR=str(scratch)):
            with Drive(DRIVER, "--dpi", "96.5", "--data-dir", self.folder / "data") as game:
                self.assertIn("error", game.send("shot /dev/full"))
                self.assertNotIn("error", game.send(f"shot {self.folder / 'a shot.png'}"))
                self.assertEqual(list(scratch.iterdir()), [])

    def test_temporary_folders_go_with_a_program_that_is_stopped(self):
        # Sent to the whole group, as by Ctrl+C or a terminal that closes, once a folder is made and in use:
        # the data folder of a driver given none, which has answered, and that of a test under way, which
        # has put a save in it.
        def answered(program, _):
            print("look", file=program.stdin, flush=True)
            return program.stdout.readline()

        def saved(_, scratch):
            return any(scratch.glob("brimlow-*/preferences.json"))

        programs = (
            ("the driver", [DRIVER], {}, answered),
            (
                "the tests",
                [TESTS, "--gtest_filter=RandomPlayer.*"],
                {"BRIMLOW_EVENTS": "1000000000"},
                saved,
            ),
        )
        endings = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)

        def take_endings():
            # A background job of a shell is given Ctrl+C ignored, which its programs would keep.
            for number in endings:
                signal.signal(number, signal.SIG_DFL)

        for (name, command, variables, ready), ending in itertools.product(programs, endings):
            with self.subTest(name, signal=ending.name):
                scratch = self.folder / f"{name}, {ending.name}"
                scratch.mkdir()
                program = subprocess.Popen(
                    command,
                    stdin=subprocess.PIPE,
                    stdout=subprocess.PIPE,
                    text=True,
                    env=os.environ | variables | {"TMPDIR": str(scratch)},
                    process_group=0,
                    preexec_fn=take_endings,
                )
                self.addCleanup(program.communicate)
                self.addCleanup(program.kill)
                deadline = time.monotonic() + 120
                while not ready(program, scratch):
                    self.assertIsNone(program.poll(), "the program ended")
                    self.assertLess(time.monotonic(), deadline, "the program made no folder")
                    time.sleep(0.05)
                os.killpg(program.pid, ending)
                self.assertEqual(program.wait(120), -ending)
                deadline = time.monotonic() + 10
                while left := [*scratch.iterdir()]:
                    self.assertLess(time.monotonic(), deadline, f"{left} stayed")
                    time.sleep(0.05)

    def test_failed_save_is_tried_again_a_second_of_frames_later(self):
        data = self.folder / "data"
        away = self.folder / "away"
        with Drive(DRIVER, "--data-dir", data) as game:
            game.send("game pyramids")
            data.rename(away)
            # Skipping the tutorial is saved once the tutorial has gone, some frames later.
            replies = [game.press("but_skip")]
            while not any("Cannot save" in line for line in replies[-1]["log"]):
                self.assertLess(len(replies), 600, "the save never failed")
                replies.append(game.send(f"wait {1 / 60}"))
            away.rename(data)
            game.send(f"wait {59 / 60}")
            self.assertNotIn("tutorialDisabled", (data / "preferences.json").read_text())
            game.send(f"wait {1 / 60}")
            self.assertIn("tutorialDisabled", (data / "preferences.json").read_text())

    def test_layout_reply(self):
        with Drive(DRIVER) as game:
            heart = game.send("layout heart")
        self.assertEqual((heart["scoreMultiplier"], heart["winBonus"]), (3, 50))
        self.assertEqual((heart["slots"][4]["x"], heart["slots"][4]["left"]), (29.85, [0, 1]))
        self.assertEqual(heart["slots"][0]["blocking"], [[3, 1], [4, 0.5]])

    def test_seed_and_input_decide_the_game_to_the_pixel(self):
        def picture(seed):
            file = self.folder / "a shot.png"
            with Drive(DRIVER, "--seed", seed, "--size", "640x360") as game:
                game.send("game zeus")
                game.press("but_skip")
                game.send("wait 1")
                self.assertNotIn("error", game.send(f"shot {file}"))
            return file.read_bytes()

        self.assertEqual(picture("5"), picture("5"))
        self.assertNotEqual(picture("5"), picture("6"))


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
        command = ["xdotool", *map(str, words)]
        return subprocess.check_output(command, env=self.display, text=True, timeout=120).strip()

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

    def wait_for(self, what, condition):
        deadline = time.monotonic() + 120
        while not condition():
            self.assertLess(time.monotonic(), deadline, f"never saw {what}")
            time.sleep(0.05)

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

        self.xdotool("windowfocus", "--sync", window, "key", "ctrl+q")
        self.assertEqual(game.wait(120), 0)

    def test_opener_of_a_link_gets_what_the_game_was_given_and_outlives_it(self):
        size = "{}x{}".format(*self.SIZE)
        with Drive(DRIVER, "--size", size, "--ads", "none") as driven:
            driven.send("wait 1")
            play, options = driven.centre("but_play"), driven.centre("but_options")
            driven.press("but_options")
            driven.send("wait 1")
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
        told = []
        listener = threading.Thread(target=lambda: told.extend(reader.makefile(errors="replace")))
        listener.start()

        self.wait_for("the menu", lambda: self.amber_beside(play, -25))
        self.click(options)
        deadline = time.monotonic() + 120
        while not seen.exists():
            self.assertLess(time.monotonic(), deadline, "the opener never started")
            self.click(link)
            time.sleep(1)
        window = self.xdotool("search", "--onlyvisible", "--name", "Mahjong Brimlow")
        self.xdotool("windowfocus", "--sync", window, "key", "ctrl+q")
        self.assertEqual(game.wait(120), 0)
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
        window = self.xdotool("search", "--sync", "--onlyvisible", "--name", "Mahjong Brimlow")
        self.xdotool("windowfocus", "--sync", window, "key", "ctrl+q")
        self.assertEqual(game.wait(120), 0)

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
                told = []
                reader = threading.Thread(target=lambda: told.extend(game.stderr))
                reader.start()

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

                def drawn():
                    self.assertIsNone(game.poll(), "the game ended")
                    return self.amber_beside(play, -25)

                self.wait_for("the menu", drawn)
                self.wait_for("the save", (data / "preferences.json").exists)
                window = self.xdotool("search", "--onlyvisible", "--name", "Mahjong Brimlow")
                self.xdotool("windowfocus", "--sync", window, "key", "ctrl+q")
                self.assertEqual(game.wait(120), 0)


if __name__ == "__main__":
    unittest.main()
