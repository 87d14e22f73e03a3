"""Runs a command, and ends once every process that it started has ended too, with the command's status.

A test that Ctrl+C stops cleans up after itself: it ends the game and its relay, and removes its folders.
Its runner, though, may end at once, and the script that started it with it; where that script leads its
terminal's session, the session's end would then kill the test while it cleans up. So this waits for
every process under the command, which the system hands to it as their parents end. Ctrl+C reaches them
all from the terminal, and here is only waited out; SIGTERM is passed on to them all as Ctrl+C, so that they
clean up the same way. A process still there a minute after the command has ended is named and killed,
and the run fails."""

import ctypes
import os
import signal
import subprocess
import sys
import time

SET_CHILD_SUBREAPER = 36
LEFT_FOR = 60

interrupted = []


def descendants():
    """The processes under this one, from /proc."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    text = stat.read()
            except OSError:
                continue
            parents[int(entry)] = int(text[text.rindex(")") + 2 :].split()[1])
    found, under = [], {os.getpid()}
    while grown := [pid for pid, parent in parents.items() if parent in under and pid not in found]:
        found += grown
        under.update(grown)
    return found


def signal_all(pids, number):
    for pid in pids:
        try:
            os.kill(pid, number)
        except ProcessLookupError:
            pass


def on_signal(number, _):
    interrupted.append(number)
    if number == signal.SIGTERM:
        signal_all(descendants(), signal.SIGINT)


def wait_for_the_rest(deadline):
    """Reaps what the system hands over until nothing is left; True if that came before the deadline."""
    while time.monotonic() < deadline:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return True
        if pid == 0:
            time.sleep(0.05)
    return False


def main(command):
    if ctypes.CDLL(None, use_errno=True).prctl(SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        print(f"{sys.argv[0]}: cannot wait for the processes of {command[0]}", file=sys.stderr)
        return 1
    # A handler, unlike an ignored signal, does not pass to the command: a background job of a script is
    # started with Ctrl+C ignored.
    for number in (signal.SIGINT, signal.SIGTERM):
        signal.signal(number, on_signal)
    status = subprocess.call(command)
    if not wait_for_the_rest(time.monotonic() + LEFT_FOR):
        left = descendants()
        for pid in left:
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as line:
                    named = line.read().replace(b"\0", b" ").decode(errors="replace").strip()
            except OSError:
                continue
            print(
                f"{named} ({pid}) outlived {command[0]} by a minute, and was killed",
                file=sys.stderr,
            )
        signal_all(left, signal.SIGKILL)
        wait_for_the_rest(time.monotonic() + 10)
        status = status or 1
    # The signal that it was given, or else the one that ended the command, ends this too, so that the
    # script that waits knows.
    ending = interrupted[0] if interrupted else -status if status < 0 else None
    if ending:
        signal.signal(ending, signal.SIG_DFL)
        os.kill(os.getpid(), ending)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
