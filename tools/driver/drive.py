"""Talks to brimlow-drive, for the scripts that play the game or take its picture."""

import json
import subprocess


class Drive:
    """A running driver. Objects are named by the end of their path; of several, the frontmost."""

    def __init__(self, program, *options):
        self._process = subprocess.Popen(
            [program, *options], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True
        )

    def __enter__(self):
        return self

    def __exit__(self, kind, *_):
        self._process.communicate()
        # What ends the block, such as Ctrl+C, which ends the driver too, is told rather than its status.
        if self._process.returncode and kind is None:
            raise RuntimeError(f"the driver ended with status {self._process.returncode}")

    @property
    def pid(self):
        return self._process.pid

    def send(self, command):
        print(command, file=self._process.stdin, flush=True)
        return json.loads(self._process.stdout.readline())

    def seen(self, name):
        """The objects of that name on the screen, from back to front."""
        objects = self.send("look")["objects"]
        return [seen for seen in objects if f"/{seen['path']}".endswith(f"/{name}")]

    def find(self, name):
        return self.seen(name)[-1]

    def centre(self, name):
        x, y, width, height = self.find(name)["rect"]
        return x + width / 2, y + height / 2

    def press(self, name):
        return self.send("tap {} {}".format(*self.centre(name)))

    def free_tiles(self, key):
        """The names of the tiles that are free at the start of a game of this layout."""
        slots = self.send(f"layout {key}")["slots"]
        return [
            f"tile_{index}"
            for index, slot in enumerate(slots)
            if not slot["up"] and not (slot["left"] and slot["right"])
        ]
