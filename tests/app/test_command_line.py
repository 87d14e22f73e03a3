"""The game's command line, its signals, its saves and its install, from outside."""

import json
import os
import resource
import signal
import subprocess
import unittest
from pathlib import Path

from programs import DRIVER, GAME, Case, Drive, dangle


class CommandLine(Case):
    def assert_fails_naming(self, result, word):
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertRegex(result.stderr.splitlines()[-1], f"^brimlow: .*{word}")

    def test_bad_usage_is_explained(self):
        size = "--windowed needs a size such as 1280x720, each side from 120 to 8192"
        operand = 'after "--" is an operand, and brimlow takes none'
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
            # After "--", nothing is an option, whatever it looks like, and the game takes no operands.
            (["--", "--help"], f'"--help" {operand}'),
            (["--", "--data-dir", "a"], f'"--data-dir" {operand}'),
            (["--windowed=1280x720", "--", "foo", "bar"], f'"foo" {operand}'),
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
            (["--", "look"], '"look" after "--" is an operand, and brimlow-drive takes none'),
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
                os.chown(data, user.uid, user.gid)
                result = subprocess.run(
                    [user.game, "--data-dir", data, "--windowed", "320x180"],
                    env=os.environ | {"SDL_VIDEODRIVER": "dummy"},
                    user=user.uid,
                    group=user.gid,
                    extra_groups=[],
                    preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NPROC, (limit, limit)),
                    capture_output=True,
                    text=True,
                    timeout=120,
                )
                self.assert_fails_naming(result, "cannot start a thread to decode the pictures: ")

    def test_answer_that_the_output_will_not_take_fails(self):
        with open("/dev/full", "w") as full:
            for program in (GAME, DRIVER):
                for option in ("--help", "--version"):
                    with self.subTest(program=program.name, option=option):
                        result = subprocess.run(
                            [program, option],
                            stdout=full,
                            stderr=subprocess.PIPE,
                            text=True,
                            timeout=120,
                        )
                        self.assertEqual(result.returncode, 1)
                        self.assertIn(
                            "cannot write the answer to the output: No space", result.stderr
                        )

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
                game, told, reader = self.play_until_a_save_fails(data, preexec_fn=limit)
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
        self.wait_for("the save", save.exists, running=game)
        game.terminate()
        self.assertEqual(game.wait(120), 0)

        installed = [Path(line) for line in Path("install_manifest.txt").read_text().splitlines()]
        self.assertEqual([file for file in installed if save.parent in file.parents], [])
        for file in installed:
            file.unlink()
        self.assertEqual([*save.parent.iterdir()], [save])


if __name__ == "__main__":
    unittest.main()
