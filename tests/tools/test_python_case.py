"""The runner that makes each test of a Python suite a test of ctest's own."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

RUNNER = Path(__file__).parents[1] / "python_case.py"

SUITE = """
import unittest

class Fixture(unittest.TestCase):
    def test_passes(self):
        pass

    def test_skips(self):
        self.skipTest("not here")

    def test_skips_one_subtest(self):
        for value in (1, 2):
            with self.subTest(value=value):
                if value == 2:
                    self.skipTest("not two")

    def test_skips_one_subtest_and_fails_another(self):
        for value in (1, 2):
            with self.subTest(value=value):
                if value == 1:
                    self.skipTest("not one")
                self.fail("two")
"""


class PythonCase(unittest.TestCase):
    def setUp(self):
        self.suite = Path(self.enterContext(tempfile.TemporaryDirectory())) / "suite.py"
        self.suite.write_text(SUITE)

    def run_case(self, name):
        command = [sys.executable, "-B", RUNNER, self.suite, name]
        return subprocess.run(command, capture_output=True, text=True, timeout=60)

    def test_lists_the_tests(self):
        listed = self.run_case("--list")
        self.assertEqual(listed.returncode, 0, listed.stderr)
        self.assertEqual(
            listed.stdout.split(),
            [
                "Fixture.test_passes",
                "Fixture.test_skips",
                "Fixture.test_skips_one_subtest",
                "Fixture.test_skips_one_subtest_and_fails_another",
            ],
        )

    def test_a_skip_anywhere_is_told_with_its_reason_unless_something_failed(self):
        for name, status, told in (
            ("test_passes", 0, None),
            ("test_skips", 77, "Fixture.test_skips: Skipped\nnot here\n"),
            (
                "test_skips_one_subtest",
                77,
                "Fixture.test_skips_one_subtest: Skipped\n(value=2) not two\n",
            ),
            ("test_skips_one_subtest_and_fails_another", 1, None),
        ):
            with self.subTest(name):
                result = self.run_case(f"Fixture.{name}")
                self.assertEqual(result.returncode, status, result.stderr)
                if told:
                    self.assertIn(told, result.stderr)
                else:
                    self.assertNotIn("Skipped", result.stderr)


if __name__ == "__main__":
    unittest.main()
