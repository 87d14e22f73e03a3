"""The game's command line, its streams and its install, from outside."""

import contextlib
import ctypes.util
import json
import os
import resource
import signal
import socket
import subprocess
import threading
import time
import tty
import unittest
from pathlib import Path

from programs import DRIVER, GAME, Case, Drive, dangle

# Once the file BRIMLOW_TEST_AFTER is there, writes BRIMLOW_TEST_LINES numbered lines into the error stream as
# a patient writer does, which waits while the stream is full, or with BRIMLOW_TEST_IMPATIENT as a crash's
# report does, which writes each once; with BRIMLOW_TEST_BIG, a line of that many bytes between "before big"
# and "after big". Then it writes "the last word", and ends the game as
# BRIMLOW_TEST_END says: by an abort, or with "terminate" by SIGTERM, as a desktop that closes would.
WRITING_LIBRARY = r"""
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int impatient;

static void put(const char* text, size_t length) {
    if (impatient) {
        write(STDERR_FILENO, text, length);
        return;
    }
    while (length > 0) {
        const ssize_t written = write(STDERR_FILENO, text, length);
        if (written > 0) {
            text += written;
            length -= (size_t)written;
        } else if (errno == EAGAIN) {
            struct pollfd ready = {STDERR_FILENO, POLLOUT, 0};
            poll(&ready, 1, -1);
        } else if (errno != EINTR) {
            return;
        }
    }
}

static void* write_lines(void* unused) {
    while (access(getenv("BRIMLOW_TEST_AFTER"), F_OK) != 0)
        usleep(50000);
    static char xs[180];
    memset(xs, 'x', sizeof xs);
    char line[256];
    const int count = atoi(getenv("BRIMLOW_TEST_LINES"));
    impatient = getenv("BRIMLOW_TEST_IMPATIENT") != 0;
    for (int number = 0; number < count; ++number)
        put(line, (size_t)snprintf(line, sizeof line, "line %06d %.*s\n", number, number % 180, xs));
    const char* big = getenv("BRIMLOW_TEST_BIG");
    if (big) {
        const size_t size = strtoul(big, 0, 10);
        char* text = malloc(size + 1);
        memset(text, 'b', size);
        text[size] = '\n';
        put("before big\n", 11);
        put(text, size + 1);
        put("after big\n", 10);
    }
    put("the last word\n", 14);
    const char* end = getenv("BRIMLOW_TEST_END");
    if (end && strcmp(end, "terminate") == 0)
        kill(getpid(), SIGTERM);
    else
        abort();
    return unused;
}

__attribute__((constructor)) static void start(void) {
    static pthread_t thread;
    // In the game alone, not in the shell that starts it.
    if (getenv("BRIMLOW_TEST_LINES") && strcmp(program_invocation_short_name, "brimlow") == 0)
        pthread_create(&thread, 0, write_lines, 0);
}
"""


class Newest(list):
    """Lines of which a slow reader may lose the oldest, each whole, but gets the newest."""


def written_lines(count, big=0):
    """What the library writes, line by line."""
    lines = [f"line {number:06} {'x' * (number % 180)}" for number in range(count)]
    if big:
        lines += ["before big", "b" * big, "after big"]
    return lines + ["the last word"]


def read_all(reader, pause=0.0, delay=0.0, size=256):
    """What comes to the reader until every writer has gone, taken at once or a few bytes at a time with a
    pause between reads, after a delay."""
    time.sleep(delay)
    text = b""
    while True:
        try:
            piece = os.read(reader, size if pause else 1 << 16)
        except OSError:
            # A terminal whose last writer has gone.
            break
        if not piece:
            break
        text += piece
        time.sleep(pause)
    return text.decode().splitlines()


def terminal():
    """A terminal that passes on what is written as it is, as a program that draws on it sets it."""
    reader, writer = os.openpty()
    tty.setraw(writer)
    return reader, writer


def stream_socket(buffer=None):
    ends = socket.socketpair()
    if buffer:
        ends[0].setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, buffer)
    return tuple(end.detach() for end in ends)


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
                self.wait_for("the save", (data / "preferences.json").exists, running=game)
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

    def writing_library(self):
        """The environment in which a library that the game loads writes lines into the error stream once the
        game is under way, as one that fails or a chatty driver would."""
        library = self.folder / "write.so"
        source = self.folder / "write.c"
        source.write_text(WRITING_LIBRARY)
        subprocess.run(["cc", "-shared", "-fPIC", "-o", library, source, "-lpthread"], check=True)
        return {
            "LD_PRELOAD": str(library),
            "ASAN_OPTIONS": os.environ["ASAN_OPTIONS"] + ":verify_asan_link_order=0",
            "SDL_VIDEODRIVER": "dummy",
        }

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

    def test_what_is_written_before_the_end_arrives_whole(self):
        library = self.writing_library()
        help_text = self.run_game("--help", data_dir=None).stdout
        version = self.run_game("--version").stdout.strip()
        big = 3 << 20

        def writes(count, end="abort", **more):
            variables = {"BRIMLOW_TEST_LINES": str(count), "BRIMLOW_TEST_END": end}
            return (
                library
                | variables
                | {f"BRIMLOW_TEST_{name.upper()}": str(value) for name, value in more.items()}
            )

        # Then the shell that started the game speaks.
        shell = '"$0" --data-dir "$1" --windowed 320x180; echo END'
        versions = 'for time in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do "$0" --version; echo END; done'
        # Each row: how the stream is made, how its reader reads, the shell's script that runs the game, if
        # any, what the game is run with, and what arrives.
        for name, ends, reading, script, variables, expected in (
            (
                "a crash's last word through a socket",
                lambda: stream_socket(4096),
                {},
                None,
                writes(2000),
                written_lines(2000),
            ),
            (
                "a crash's last word to a slow reader on a pipe",
                os.pipe,
                {"pause": 0.01},
                None,
                writes(2000),
                written_lines(2000),
            ),
            (
                "a crash's last word to a slow reader on a socket",
                lambda: stream_socket(4096),
                {"pause": 0.01},
                None,
                writes(2000),
                written_lines(2000),
            ),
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
            (
                "a crash's last word after a flood, to a slow reader on a socket",
                stream_socket,
                {"pause": 0.01, "size": 4096},
                None,
                writes(40_000, impatient=1),
                Newest(written_lines(40_000)),
            ),
            # A reader that takes what comes as fast as it comes misses none of it.
            (
                "a flood read at once through a pipe",
                os.pipe,
                {},
                None,
                writes(200_000),
                written_lines(200_000),
            ),
            (
                "a flood read at once through a socket",
                stream_socket,
                {},
                None,
                writes(200_000),
                written_lines(200_000),
            ),
            (
                "a flood read at once on a terminal",
                terminal,
                {},
                None,
                writes(100_000),
                written_lines(100_000),
            ),
            (
                "the game's last lines before the shell's, to a slow reader on a terminal",
                terminal,
                {"pause": 0.01},
                shell,
                writes(2000, "terminate"),
                [*written_lines(2000), "END"],
            ),
            (
                "the version before the shell's next line",
                terminal,
                {},
                versions,
                {},
                [version, "END"] * 20,
            ),
            (
                "a line past the backlog, read at once",
                os.pipe,
                {},
                None,
                writes(10, "terminate", big=big),
                written_lines(10, big),
            ),
            (
                "a line past the backlog, read after four seconds",
                os.pipe,
                {"delay": 4},
                None,
                writes(10, "terminate", big=big),
                written_lines(10, big),
            ),
        ):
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
                told = read_all(reader, **reading)
                game.wait(120)
                # The rest is what the game itself wrote, before the lines or after; a line that is cut or
                # glued to another is none of those.
                if script:
                    self.assertEqual(told[-1], expected[-1], "the game's last line came after it")
                order = {line: at for at, line in enumerate(expected)}
                came = [line for line in told if line in order]
                if isinstance(expected, Newest):
                    places = [order[line] for line in came]
                    self.assertEqual(places, sorted(set(places)), "out of order, or twice")
                    self.assertEqual(came[-1:], expected[-1:])
                else:
                    self.assert_same_lines(came, expected)
                if variables.get("BRIMLOW_TEST_END") == "abort":
                    self.assertEqual(game.returncode, -signal.SIGABRT)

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
        told = []
        reader = threading.Thread(target=lambda: told.extend(game.stderr))
        reader.start()

        def failed():
            self.assertIsNone(game.poll(), f"the game ended: {told}")
            return any("Cannot save" in line for line in told)

        self.wait_for("the save fail", failed)
        return game, told, reader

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

    def test_game_whose_relay_is_killed_still_tells_its_last_save(self):
        data = self.folder / "data"
        dangle(data)
        game, told, reader = self.play_until_a_save_fails(
            data, stdout=subprocess.DEVNULL, start_new_session=True
        )

        # As a player who takes it for a second game would find it, and kill it.
        relays = []
        for stat in Path("/proc").glob("[0-9]*/stat"):
            with contextlib.suppress(OSError):
                text = stat.read_text()
                name = text[text.index("(") + 1 : text.rindex(")")]
                if name == "brimlow relay" and int(text[text.rindex(")") :].split()[4]) == game.pid:
                    relays.append(int(stat.parent.name))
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
