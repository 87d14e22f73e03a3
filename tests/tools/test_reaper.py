"""The runner of check's tests, which waits for every process that they started."""

import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

REAPER = Path(__file__).parents[2] / "tools/reaper.py"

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
            sys.executable,
            "-B",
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


if __name__ == "__main__":
    unittest.main()
