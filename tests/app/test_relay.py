"""The game's output and error streams from outside: the relay that passes them on to readers that stop,
slow down or go, and what arrives of a flood, a crash and the game's last lines."""

import contextlib
import ctypes.util
import os
import re
import signal
import socket
import subprocess
import time
import threading
import tty
import unittest
from pathlib import Path

from programs import GAME, Case, companions, dangle

# A library that writes into the game's streams as BRIMLOW_TEST_… say (see its head).
WRITER = Path(__file__).with_name("writer.c")


class Newest(list):
    """Lines of which a reader may lose some, each whole, but gets the newest, and `least` of them all."""

    def __init__(self, lines, least=0.0):
        super().__init__(lines)
        self.least = least


def written_lines(count, big=0):
    """What the library writes, line by line."""
    lines = [f"line {number:06} {'x' * (number % 180)}" for number in range(count)]
    if big:
        lines += ["before big", "b" * big, "after big"]
    return lines + ["the last word"]


def read_all(reader, pause=0.0, delay=0.0, size=256, slow=None):
    """What comes to the reader until every writer has gone, taken at once or `size` bytes at a time with a
    pause between reads, after a delay; with `slow`, at once as soon as that says no more."""
    time.sleep(delay)
    text = b""
    while True:
        slowly = pause and (slow is None or slow())
        try:
            piece = os.read(reader, size if slowly else 1 << 16)
        except OSError:
            # A terminal whose last writer has gone.
            break
        if not piece:
            break
        text += piece
        if slowly:
            time.sleep(pause)
    return text.decode().splitlines()


def terminal():
    """A terminal that passes on what is written as it is, as a program that draws on it sets it."""
    reader, writer = os.openpty()
    tty.setraw(writer)
    return reader, writer


def resident_megabytes(process):
    status = Path(f"/proc/{process}/status").read_text()
    return int(re.search(r"VmRSS:\s+(\d+) kB", status)[1]) / 1024


def stream_socket(buffer=None):
    ends = socket.socketpair()
    if buffer:
        ends[0].setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, buffer)
    return tuple(end.detach() for end in ends)


class Relay(Case):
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
                command = [user.game if user else GAME, "--data-dir", data, "--windowed", "320x180"]
                environment = os.environ | {"SDL_VIDEODRIVER": "dummy"} | variables
                if user:
                    data.mkdir()
                    os.chown(data, user.uid, user.gid)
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
                self.wait_for("the save", (data / "preferences.json").exists, running=game)
                time.sleep(0.5)
                self.assertIsNone(game.poll(), "the game ended")
                game.terminate()
                self.assertEqual(game.wait(120), 0)

    def writing_library(self):
        """The environment in which a library that the game loads writes lines into its streams once the
        game is under way, as one that fails or a chatty driver would."""
        library = self.folder / "write.so"
        subprocess.run(["cc", "-shared", "-fPIC", "-o", library, WRITER, "-lpthread"], check=True)
        return {
            "LD_PRELOAD": str(library),
            "ASAN_OPTIONS": os.environ["ASAN_OPTIONS"] + ":verify_asan_link_order=0",
            "SDL_VIDEODRIVER": "dummy",
        }

    def writes(self, count, end="abort", **more):
        """The environment in which the game writes that many lines, and then ends as `end` says."""
        if not hasattr(self, "library"):
            self.library = self.writing_library()
        variables = {"BRIMLOW_TEST_LINES": str(count), "BRIMLOW_TEST_END": end}
        more = {f"BRIMLOW_TEST_{name.upper()}": str(value) for name, value in more.items()}
        return self.library | variables | more

    def assert_same_lines(self, told, expected):
        """Names the first line that differs, rather than the difference of two floods."""
        differs = next(
            (at for at, pair in enumerate(zip(told, expected)) if pair[0] != pair[1]), None
        )
        if differs is None and len(told) == len(expected):
            return
        at = min(len(told), len(expected)) if differs is None else differs
        came = told[at][:60] if at < len(told) else "nothing"
        wanted = expected[at][:60] if at < len(expected) else "nothing"
        self.fail(
            f"{len(told)} of {len(expected)} lines came; line {at} is {came!r}, not {wanted!r}"
        )

    def relay_rows(self, rows):
        """Runs the game for each row: how the stream is made, how its reader reads, the shell's script that
        runs the game, if any, what the game is run with, and what arrives. Then the lines that the game
        writes itself, before the library's or after, are set aside; a line that is cut or glued to another
        is none of those."""
        for name, ends, reading, script, variables, expected in rows:
            with self.subTest(name):
                reader, writer = ends()
                self.addCleanup(os.close, reader)
                # The lines come once the game is under way, after its first save.
                data = self.folder / name
                after = {"BRIMLOW_TEST_AFTER": str(data / "preferences.json")}
                played = [GAME, "--data-dir", data, "--windowed", "320x180"]
                game = subprocess.Popen(
                    ["sh", "-c", script, GAME, data] if script else played,
                    stdout=writer,
                    stderr=writer,
                    env=os.environ | variables | after,
                )
                self.addCleanup(game.kill)
                os.close(writer)
                # The relay ends once every writer has gone, the game's own end with the game.
                reading = dict(reading)
                if "slow_after_end" in reading:
                    reading["slow"] = self.until_after_the_end(game, reading.pop("slow_after_end"))
                told = read_all(reader, **reading)
                game.wait(120)
                if script:
                    self.assertEqual(told[-1], expected[-1], "the game's last line came after it")
                order = {line: at for at, line in enumerate(expected)}
                came = [line for line in told if line in order]
                if isinstance(expected, Newest):
                    places = [order[line] for line in came]
                    self.assertEqual(places, sorted(set(places)), "out of order, or twice")
                    self.assertEqual(came[-1:], expected[-1:])
                    self.assertGreaterEqual(len(came), expected.least * len(expected), "lost")
                    cut = [
                        line[:60] for line in told if line.startswith("line ") and line not in order
                    ]
                    self.assertEqual(cut, [], "cut or glued")
                else:
                    self.assert_same_lines(came, expected)
                if variables.get("BRIMLOW_TEST_END") == "abort":
                    self.assertEqual(game.returncode, -signal.SIGABRT)

    @staticmethod
    def until_after_the_end(game, seconds):
        """Whether the game is still running, or ended less than that many seconds ago."""
        ended = []

        def going():
            if not ended and game.poll() is not None:
                ended.append(time.monotonic())
            return not ended or time.monotonic() < ended[0] + seconds

        return going

    def test_a_crash_s_last_words_arrive_behind_a_slow_reader(self):
        # A reader that takes 4 KiB every 10 ms falls megabytes behind a flood, which the relay holds, so
        # that the game's pipe has room for the last word when it comes. A write that the pipe cannot take
        # at once is lost, as a crash's report writes each line once, but no more than a few.
        flood = self.writes(40_000, impatient=1)
        self.relay_rows(
            (
                (
                    "through a socket",
                    lambda: stream_socket(4096),
                    {},
                    None,
                    self.writes(2000),
                    written_lines(2000),
                ),
                (
                    "to a slow reader on a pipe",
                    os.pipe,
                    {"pause": 0.01},
                    None,
                    self.writes(2000),
                    written_lines(2000),
                ),
                (
                    "to a slow reader on a socket",
                    lambda: stream_socket(4096),
                    {"pause": 0.01},
                    None,
                    self.writes(2000),
                    written_lines(2000),
                ),
                *(
                    (
                        f"after a flood, to a slow reader on a {kind}",
                        ends,
                        {"pause": 0.01, "size": 4096},
                        None,
                        flood,
                        Newest(written_lines(40_000), least=0.5),
                    )
                    for kind, ends in (("pipe", os.pipe), ("socket", stream_socket))
                ),
                # The flood and the last word are over well before the reader begins.
                *(
                    (
                        f"after a flood, to a reader that begins after two seconds on a {kind}",
                        ends,
                        {"delay": 2},
                        None,
                        flood,
                        Newest(written_lines(40_000), least=0.5),
                    )
                    for kind, ends in (("pipe", os.pipe), ("socket", stream_socket))
                ),
            )
        )

    def test_a_reader_that_keeps_up_gets_every_line_whole(self):
        big = 3 << 20
        self.relay_rows(
            (
                (
                    "a flood read at once through a pipe",
                    os.pipe,
                    {},
                    None,
                    self.writes(200_000),
                    written_lines(200_000),
                ),
                (
                    "a flood read at once through a socket",
                    stream_socket,
                    {},
                    None,
                    self.writes(200_000),
                    written_lines(200_000),
                ),
                (
                    "a flood read at once on a terminal",
                    terminal,
                    {},
                    None,
                    self.writes(100_000),
                    written_lines(100_000),
                ),
                # stdio writes the lines in blocks, which a pipe may take in part, unless it is told not to.
                (
                    "a flood of stdio's lines, to a reader of 64 KiB every 10 ms",
                    os.pipe,
                    {"pause": 0.01, "size": 1 << 16},
                    None,
                    self.writes(200_000, "terminate", stdio=1),
                    Newest(written_lines(200_000)),
                ),
                (
                    "a line of three mebibytes, read at once",
                    os.pipe,
                    {},
                    None,
                    self.writes(10, "terminate", big=big),
                    written_lines(10, big),
                ),
                (
                    "a line of three mebibytes, read after four seconds",
                    os.pipe,
                    {"delay": 4},
                    None,
                    self.writes(10, "terminate", big=big),
                    written_lines(10, big),
                ),
            )
        )

    def test_a_slow_reader_that_keeps_reading_gets_every_line(self):
        # Slowly until the game has been gone for longer than the relay offers the rest to a reader that takes
        # nothing, then all at once. At 200 bytes a second, a pipe makes no room for a write meanwhile, nor a
        # socket; at 30, a socket or a terminal shows what its reader takes only every few seconds, where
        # pieces of its writes have gone whole, and a terminal only every ten seconds or more.
        at_200 = {"pause": 0.5, "size": 100, "slow_after_end": 12}
        at_30 = {"pause": 0.1, "size": 3, "slow_after_end": 22}
        self.relay_rows(
            (
                f"on a {kind}, at {pace} bytes a second",
                ends,
                reading,
                None,
                self.writes(5000, "terminate"),
                written_lines(5000),
            )
            for kind, ends, pace, reading in (
                ("pipe", os.pipe, 200, at_200),
                ("socket", stream_socket, 200, at_200),
                ("terminal", terminal, 200, at_200),
                ("socket", stream_socket, 30, at_30),
                ("terminal", terminal, 30, at_30),
            )
        )

    def test_a_burst_while_the_relay_is_away_arrives_even_where_the_pipe_cannot_grow(self):
        # Lines written once each, as a crash's report writes them, while the relay is stopped: what stands
        # between the game and the relay holds them all, where the user's pipe pages are spent too.
        for name, variables in (("as the pipe grows", {}), ("where it cannot", {"pipe_spent": 1})):
            with self.subTest(name):
                data = self.folder / name
                go = self.folder / f"{name}, go"
                reader, writer = os.pipe()
                self.addCleanup(os.close, reader)
                game = subprocess.Popen(
                    [GAME, "--data-dir", data, "--windowed", "320x180"],
                    stdout=writer,
                    stderr=writer,
                    env=os.environ
                    | self.writes(200, "terminate", impatient=1, after=go, **variables),
                )
                self.addCleanup(game.kill)
                os.close(writer)
                told = []
                reading = threading.Thread(target=lambda: told.extend(read_all(reader)))
                reading.start()
                self.wait_for("the save", (data / "preferences.json").exists, running=game)
                (relay,) = companions("brimlow relay", BRIMLOW_TEST_AFTER=go)
                os.kill(relay, signal.SIGSTOP)
                try:
                    go.touch()
                    self.assertEqual(game.wait(120), 0)
                finally:
                    os.kill(relay, signal.SIGCONT)
                reading.join()
                expected = written_lines(200)
                self.assert_same_lines([line for line in told if line in expected], expected)

    def test_the_shell_speaks_after_the_game_s_last_lines(self):
        help_text = self.run_game("--help", data_dir=None).stdout
        version = self.run_game("--version").stdout.strip()
        shell = '"$0" --data-dir "$1" --windowed 320x180; echo END'
        versions = 'for time in $(seq 20); do "$0" --version; echo END; done'
        self.relay_rows(
            (
                *(
                    (
                        f"the help through a socket, time {time}",
                        stream_socket,
                        {},
                        '"$0" --help',
                        {},
                        help_text.splitlines(),
                    )
                    for time in range(5)
                ),
                # A reader slower than the game, which takes the rest in well under the two seconds that
                # the game waits for it at its end.
                (
                    "the game's last lines, to a slower reader on a terminal",
                    terminal,
                    {"pause": 0.01, "size": 4096},
                    shell,
                    self.writes(1000, "terminate"),
                    [*written_lines(1000), "END"],
                ),
                ("the version", terminal, {}, versions, {}, [version, "END"] * 20),
            )
        )

    def test_the_game_ends_soon_however_slow_its_reader(self):
        # About a mebibyte held for a reader of 8 KB a second, who would need two minutes for it, and takes
        # the rest at once after twenty seconds.
        ended = self.folder / "ended"
        variables = self.writes(10_000, "terminate", ended=ended)
        data = self.folder / "data"
        variables |= {"BRIMLOW_TEST_AFTER": str(data / "preferences.json")}
        reader, writer = os.pipe()
        self.addCleanup(os.close, reader)
        game = subprocess.Popen(
            [GAME, "--data-dir", data, "--windowed", "320x180"],
            stdout=subprocess.DEVNULL,
            stderr=writer,
            env=os.environ | variables,
        )
        self.addCleanup(game.kill)
        os.close(writer)
        told = []
        fast_from = time.monotonic() + 20

        def slow():
            return time.monotonic() < fast_from

        reading = threading.Thread(
            target=lambda: told.extend(read_all(reader, pause=0.5, size=4096, slow=slow))
        )
        reading.start()
        game.wait(120)
        gone = time.monotonic()
        reading.join()
        self.assertEqual(game.returncode, 0)
        lived = gone - float(ended.read_text())
        self.assertLess(lived, 10, "the game waited on its reader")
        self.assert_same_lines(
            [line for line in told if line.startswith(("line", "the last"))], written_lines(10_000)
        )

    def test_ignored_child_signal_leaves_the_relay_running(self):
        # Some launchers leave SIGCHLD ignored, and the game inherits that.
        def ignore_children():
            signal.signal(signal.SIGCHLD, signal.SIG_IGN)

        version = self.run_game("--version")
        # Into pipes, which the relay takes.
        result = subprocess.run(
            [GAME, "--version"],
            capture_output=True,
            text=True,
            preexec_fn=ignore_children,
            timeout=120,
        )
        self.assertEqual((result.stdout, result.stderr), (version.stdout, ""))

    @staticmethod
    def relays_of(game):
        """The relays in the session of the game, which leads one of its own."""
        relays = []
        for stat in Path("/proc").glob("[0-9]*/stat"):
            with contextlib.suppress(OSError):
                text = stat.read_text()
                name = text[text.index("(") + 1 : text.rindex(")")]
                if name == "brimlow relay" and int(text[text.rindex(")") :].split()[4]) == game.pid:
                    relays.append(int(stat.parent.name))
        return relays

    def test_the_relay_s_memory_is_what_it_holds_and_goes_with_the_reader(self):
        # Some 150 MB behind a reader that takes nothing, of which the relay holds the newest 64 MiB; then the
        # reader goes, while the game runs on.
        holds = 64
        begin = self.folder / "begin"
        ended = self.folder / "ended"
        variables = self.writes(1_500_000, "stay", ended=ended)
        reader, writer = stream_socket()
        game = subprocess.Popen(
            [GAME, "--data-dir", self.folder / "data", "--windowed", "320x180"],
            stdout=subprocess.DEVNULL,
            stderr=writer,
            env=os.environ | variables | {"BRIMLOW_TEST_AFTER": str(begin)},
            start_new_session=True,
        )
        self.addCleanup(game.wait)
        self.addCleanup(game.kill)
        os.close(writer)
        self.wait_for("the relay", lambda: self.relays_of(game), running=game)
        relay = self.relays_of(game)[0]
        before = resident_megabytes(relay)
        begin.touch()
        self.wait_for("the flood", ended.exists, running=game)
        # Time for the relay to take in what the game's pipe still held.
        time.sleep(1)
        held = resident_megabytes(relay) - before
        self.assertGreater(held, holds * 0.9, "the relay holds less than it may")
        self.assertLess(held, holds * 1.25, "the relay uses more than it holds")

        os.close(reader)
        deadline = time.monotonic() + 3
        while resident_megabytes(relay) - before >= 4 and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertLess(resident_megabytes(relay) - before, 4, "kept after the reader has gone")
        game.terminate()
        self.assertEqual(game.wait(120), 0)

    def test_game_whose_relay_is_killed_still_tells_its_last_save(self):
        data = self.folder / "data"
        dangle(data)
        game, told, reader = self.play_until_a_save_fails(
            data, stdout=subprocess.DEVNULL, start_new_session=True
        )

        # As a player who takes it for a second game would find it, and kill it.
        relays = self.relays_of(game)
        self.assertEqual(len(relays), 1, "the relay is not named in the list of processes")
        command = Path(f"/proc/{relays[0]}/cmdline").read_bytes()
        self.assertEqual(command.rstrip(b"\0"), b"brimlow relay")
        os.kill(relays[0], signal.SIGKILL)

        game.terminate()
        self.assertEqual(game.wait(120), 0)
        reader.join()
        self.assertRegex(told[-1], "^The last save, to .*, failed")
        gone = [line for line in told if "relay of the output streams has ended" in line]
        self.assertEqual(len(gone), 1, told)


if __name__ == "__main__":
    unittest.main()
