"""The driver, from outside."""

import itertools
import os
import re
import signal
import subprocess
import time
import unittest
from unittest import mock
from pathlib import Path

from programs import DRIVER, TESTS, Case, Drive, companions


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

    def test_temporary_folders_go_with_their_program_and_nothing_else(self):
        # However the program ends once a folder is made and in use: the data folder of a driver given none,
        # which has answered, and that of a test under way, which has put a save in it. The path of the
        # temporary folder is then led to another folder, which holds one of the same name, not theirs.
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

        # Each gives the temporary folder, where the program's folders are once the path is led elsewhere,
        # the other folder, and what leads it there.
        def a_link_pointed_anew(root):
            real, elsewhere, link = root / "real", root / "elsewhere", root / "link"
            real.mkdir()
            elsewhere.mkdir()
            link.symlink_to(real)

            def lead_elsewhere():
                (root / "new link").symlink_to(elsewhere)
                (root / "new link").replace(link)

            return link, real, elsewhere, lead_elsewhere

        def a_folder_on_the_way_moved_and_a_link_put_in_its_place(root):
            (root / "on the way/tmp").mkdir(parents=True)
            (root / "elsewhere/tmp").mkdir(parents=True)

            def lead_elsewhere():
                (root / "on the way").rename(root / "moved")
                (root / "on the way").symlink_to(root / "elsewhere")

            return (
                root / "on the way/tmp",
                root / "moved/tmp",
                root / "elsewhere/tmp",
                lead_elsewhere,
            )

        diversions = (a_link_pointed_anew, a_folder_on_the_way_moved_and_a_link_put_in_its_place)
        # Sent to the whole group, as by Ctrl+C, by a terminal that closes, or by `timeout -s KILL`, or to
        # the program alone; and the end of the driver's input, after which it ends by itself.
        endings = (
            *((number, os.killpg) for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)),
            (signal.SIGKILL, os.killpg),
            (signal.SIGKILL, os.kill),
            None,
        )

        def take_endings():
            # A background job of a shell is given Ctrl+C ignored, which its programs would keep.
            for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
                signal.signal(number, signal.SIG_DFL)

        for (name, command, variables, ready), divert, ending in itertools.product(
            programs, diversions, endings
        ):
            if ending is None and name == "the tests":
                continue
            number, send = ending or (None, None)
            whom = "the group" if send is os.killpg else "the program"
            told = f"{number.name} to {whom}" if ending else "end of input"
            with self.subTest(name, diversion=divert.__name__, ending=told):
                root = self.folder / f"{name}, {divert.__name__}, {told}"
                root.mkdir()
                temporary, ours, elsewhere, lead_elsewhere = divert(root)
                program = subprocess.Popen(
                    command,
                    stdin=subprocess.PIPE,
                    stdout=subprocess.PIPE,
                    text=True,
                    env=os.environ | variables | {"TMPDIR": str(temporary)},
                    process_group=0,
                    preexec_fn=take_endings,
                )
                self.addCleanup(program.communicate)
                self.addCleanup(program.kill)
                self.wait_for("a folder", lambda: ready(program, temporary), running=program)

                # The sweeper shows as itself, and not as a second of the program.
                sweepers = companions("brimlow sweeper", TMPDIR=str(temporary))
                self.assertEqual(len(sweepers), 1, "the sweeper is not named")
                shown = Path(f"/proc/{sweepers[0]}/cmdline").read_bytes()
                self.assertEqual(shown.rstrip(b"\0"), b"brimlow sweeper")
                found = subprocess.run(
                    ["pgrep", "-f", command[0].name], capture_output=True, text=True, check=True
                )
                self.assertIn(str(program.pid), found.stdout.split())
                self.assertNotIn(str(sweepers[0]), found.stdout.split())

                for made in temporary.iterdir():
                    (elsewhere / made.name).mkdir()
                    (elsewhere / made.name / "theirs").write_text("keep me")
                    # By then it holds a link to theirs, and a tree deeper than a removal holds open.
                    (made / "a link").symlink_to(elsewhere / made.name)
                    deep = made.joinpath(*["deep"] * 40)
                    deep.mkdir(parents=True)
                    (deep / "file").write_text("")
                theirs = sorted(elsewhere.rglob("*"))
                lead_elsewhere()
                if ending:
                    send(program.pid, number)
                else:
                    program.communicate(timeout=120)
                self.assertEqual(program.wait(120), -number if ending else 0)
                deadline = time.monotonic() + 10
                while (now := ([*ours.iterdir()], sorted(elsewhere.rglob("*")))) != ([], theirs):
                    self.assertLess(
                        time.monotonic(), deadline, f"left {now[0]}, and of {theirs} {now[1]}"
                    )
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


if __name__ == "__main__":
    unittest.main()
