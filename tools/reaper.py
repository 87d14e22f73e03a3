#!/usr/bin/env -S --default-signal=INT --block-signal=INT,USR1 python3 -B
"""Runs a command, and ends once every process that it started has ended too, with the command's status.

A test that Ctrl+C stops cleans up after itself: it ends the game and its relay, and removes its folders.
Its runner, though, may end at once, and the script that started it with it; where that script leads its
terminal's session, the session's end would then kill the test while it cleans up. So this waits for
every process under the command, which the system hands to it as their parents end. Ctrl+C reaches them
all from the terminal, and here is only waited out; SIGTERM is passed on to them all as Ctrl+C, so that they
clean up the same way.

A process still there a while after the command has ended, a minute unless told otherwise, is named and
killed; a sweeper of temporary folders only once the others have gone and it has had time to remove their
folders. Then the run fails, with the status 3 where the command itself passed.

A background job of a script begins with Ctrl+C ignored, and so loses one that comes as it starts. This
takes Ctrl+C held back rather than ignored as soon as it runs, so that one that comes meanwhile waits for its
handler, and then ends it before it starts anything. For one that comes sooner still, the script sends
SIGUSR1 on each Ctrl+C: where this has seen none, it came before the command started, and is passed on."""

import argparse
import ctypes
import os
import signal
import subprocess
import sys
import time

SET_CHILD_SUBREAPER = 36
OUTLIVED = 3
SWEEPER = "brimlow sweeper"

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


def shown(pid, file):
    """The process's name or command line, or None where it has gone."""
    try:
        with open(f"/proc/{pid}/{file}", "rb") as text:
            return text.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return None


def kill(pids, outlived):
    """Kills the processes, and names each that was still there."""
    for pid in pids:
        if (named := shown(pid, "cmdline")) is not None:
            print(f"{named} ({pid}) outlived {outlived}, and was killed", file=sys.stderr)
    signal_all(pids, signal.SIGKILL)


def on_signal(number, _):
    if number == signal.SIGUSR1:
        # The script saw a Ctrl+C. Where this saw none, it came before the command started, which then did
        # not see it either.
        if signal.SIGINT not in interrupted:
            interrupted.append(signal.SIGINT)
            signal_all(descendants(), signal.SIGINT)
        return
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument(
        "--named", metavar="NAME", help="what the command is called where a process outlives it"
    )
    parser.add_argument(
        "--waits",
        metavar="SECONDS",
        type=float,
        default=60,
        help="how long a process may outlive it",
    )
    parser.add_argument("command", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    command = arguments.command
    if not command:
        parser.error("no command")
    if ctypes.CDLL(None, use_errno=True).prctl(SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        print(f"{sys.argv[0]}: cannot wait for the processes of {command[0]}", file=sys.stderr)
        return 1
    # A handler, unlike an ignored signal, does not pass to the command. Where the signal has come already,
    # the command would not see it, and is not started.
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGUSR1):
        signal.signal(number, on_signal)
    signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGINT, signal.SIGUSR1})
    status = -interrupted[0] if interrupted else subprocess.call(command)
    if not wait_for_the_rest(time.monotonic() + arguments.waits):
        outlived = f"{arguments.named or command[0]} by {arguments.waits:g} s"
        kill([pid for pid in descendants() if shown(pid, "comm") != SWEEPER], outlived)
        if not wait_for_the_rest(time.monotonic() + 10):
            kill(descendants(), outlived)
            wait_for_the_rest(time.monotonic() + 10)
        status = status or OUTLIVED
    # The signal that it was given, or else the one that ended the command, ends this too, so that the
    # script that waits knows.
    ending = interrupted[0] if interrupted else -status if status < 0 else None
    if ending:
        signal.signal(ending, signal.SIG_DFL)
        os.kill(os.getpid(), ending)
    return status


if __name__ == "__main__":
    sys.exit(main())
