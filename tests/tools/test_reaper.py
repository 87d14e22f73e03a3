"""The runner of check's tests, which waits for every process that they started."""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

REAPER = Path(__file__).parents[2] / "tools/reaper.py"
# The tests run in the build folder.
DRIVER = Path("brimlow-drive").resolve()

# Starts a process that outlives the shell, which writes "cleaned" once it has ended of itself or been
# interrupted, a second later, as a test that cleans up after Ctrl+C would.
ORPHAN = """
import signal, sys, time
# As a test that ctest starts, and not as a background job of the shell, which ignores Ctrl+C.
signal.signal(signal.SIGINT, signal.default_int_handler)
try:
    time.sleep(float(sys.argv[2]))
except KeyboardInterrupt:
    time.sleep(1)
with open(sys.argv[1], "w") as mark:
    mark.write("cleaned")
"""


class Reaper(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.mark = self.folder / "mark"

    def start(self, sleep, status):
        """The reaper, running a shell that starts the orphan, says that it has, and ends."""
        script = f'"$0" -c "$1" "$2" {sleep} & echo started; exit {status}'
        command = [
            REAPER,
            "sh",
            "-c",
            script,
            sys.executable,
            ORPHAN,
            self.mark,
        ]
        reaper = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        self.addCleanup(reaper.wait)
        self.addCleanup(reaper.kill)
        self.assertEqual(reaper.stdout.readline(), "started\n")
        return reaper

    def test_ends_with_the_commands_status_once_what_it_started_has_ended(self):
        for status in (0, 3):
            with self.subTest(status=status):
                self.mark.unlink(missing_ok=True)
                self.assertEqual(self.start(1, status).wait(60), status)
                self.assertEqual(self.mark.read_text(), "cleaned")

    def test_terminate_interrupts_what_it_started_waits_and_ends_by_it(self):
        reaper = self.start(30, 0)
        # Once the orphan has taken its handler of Ctrl+C.
        time.sleep(1)
        reaper.terminate()
        self.assertEqual(reaper.wait(60), -signal.SIGTERM)
        self.assertEqual(self.mark.read_text(), "cleaned")

    def test_what_outlives_the_command_is_named_and_killed_and_a_sweeper_once_it_has_swept(self):
        # A driver whose input never ends, once it has made its temporary folder, and its relay.
        temporary = self.folder / "tmp"
        temporary.mkdir()
        script = 'sleep 1000 | "$0" & until [ -n "$(ls "$TMPDIR")" ]; do sleep 0.05; done'
        result = subprocess.run(
            [REAPER, "--named", "the test", "--waits", "1", "sh", "-c", script, DRIVER],
            env=os.environ | {"TMPDIR": str(temporary), "ASAN_OPTIONS": "detect_leaks=0"},
            capture_output=True,
            text=True,
            timeout=120,
        )
        self.assertEqual(result.returncode, 3, result.stderr)
        self.assertEqual(list(temporary.iterdir()), [])
        told = r"(.*) \(\d+\) outlived the test by 1 s, and was killed"
        named = [re.fullmatch(told, line) for line in result.stderr.splitlines()]
        self.assertTrue(all(named), result.stderr)
        self.assertEqual(
            sorted(found[1] for found in named), [str(DRIVER), "brimlow relay", "sleep 1000"]
        )

    def test_ctrl_c_while_it_starts_ends_it_before_the_command(self):
        def interpreter_runs(reaper):
            return "python" in os.readlink(f"/proc/{reaper.pid}/exe")

        # Once the interpreter runs, and before it can have taken Ctrl+C; or at once, and then told of it by
        # SIGUSR1, as by check, which sees every Ctrl+C.
        for when, ready, told in (
            ("as the interpreter starts", interpreter_runs, False),
            ("at once, and told", lambda _: True, True),
        ):
            with self.subTest(when):
                self.mark.unlink(missing_ok=True)
                # Started as a background job of a script is, with Ctrl+C ignored, in a group of its own
                # here. The command would be stopped by Ctrl+C, and so marks only a run that it never saw.
                reaper = subprocess.Popen(
                    [REAPER, "sh", "-c", 'sleep 2; echo >"$0"', self.mark],
                    stderr=subprocess.DEVNULL,
                    process_group=0,
                    preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_IGN),
                )
                self.addCleanup(reaper.wait)
                self.addCleanup(reaper.kill)
                deadline = time.monotonic() + 60
                while not ready(reaper):
                    self.assertLess(time.monotonic(), deadline, "the reaper never ran")
                os.killpg(reaper.pid, signal.SIGINT)
                if told:
                    reaper.send_signal(signal.SIGUSR1)
                # One that SIGUSR1 ends before it takes it has started nothing either.
                endings = (-signal.SIGINT, -signal.SIGUSR1) if told else (-signal.SIGINT,)
                self.assertIn(reaper.wait(60), endings)
                self.assertFalse(self.mark.exists())
                still = subprocess.run(["pgrep", "-f", self.mark], capture_output=True, text=True)
                self.assertEqual(still.stdout, "", "the command runs on")


if __name__ == "__main__":
    unittest.main()
