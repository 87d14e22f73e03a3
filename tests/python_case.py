"""Runs one test of a Python suite as a test of ctest's own, or with --list names the suite's tests.

A test of which any case was skipped, the whole or one of its subtests, ends with the status SKIPPED, which
ctest takes as a skip, after telling each skip and its reason as Google Test does; one that fails, even if
something else in it was skipped, ends with 1."""

import importlib
import sys
import unittest
from pathlib import Path

SKIPPED = 77


def tests_of(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from tests_of(test)
        else:
            yield test


def main(file, name):
    sys.path.insert(0, str(file.parent))
    module = importlib.import_module(file.stem)
    loader = unittest.TestLoader()
    if name == "--list":
        for test in tests_of(loader.loadTestsFromModule(module)):
            print(test.id().removeprefix(module.__name__ + "."))
        return 0
    result = unittest.TextTestRunner(verbosity=2).run(loader.loadTestsFromName(name, module))
    # A skip in the setting up of the test's class or module skips the test before it runs.
    if not result.wasSuccessful() or not (result.testsRun or result.skipped):
        return 1
    whole = f"{module.__name__}.{name}"
    for test, reason in result.skipped:
        # A subtest's id is the test's, then the values that it was given. A skip of the class or the module
        # is the whole test's.
        subtest = test.id().removeprefix(whole).strip() if test.id().startswith(whole) else ""
        told = f"{subtest} {reason}" if subtest else reason
        print(f"{name}: Skipped\n{told}\n", file=sys.stderr)
    return SKIPPED if result.skipped else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1]).resolve(), sys.argv[2]))
