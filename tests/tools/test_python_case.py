"""The runner of a Python suite's tests under ctest, and the naming of their skips."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from xml.sax.saxutils import escape

RUNNER = Path(__file__).parents[1] / "python_case.py"
SKIPPED = Path(__file__).parents[1] / "skipped.py"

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


class SkipsAsAWhole(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        raise unittest.SkipTest("not this class")

    def test_passes(self):
        pass
"""

# A suite of which every test is skipped before its class is set up.
SKIPPED_MODULE = """
import unittest

def setUpModule():
    raise unittest.SkipTest("not this module")

class Fixture(unittest.TestCase):
    def test_passes(self):
        pass
"""


class PythonCase(unittest.TestCase):
    def setUp(self):
        self.suite = Path(self.enterContext(tempfile.TemporaryDirectory())) / "suite.py"
        self.suite.write_text(SUITE)

    def run_case(self, name, suite=None):
        command = [sys.executable, "-B", RUNNER, suite or self.suite, name]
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
                "SkipsAsAWhole.test_passes",
            ],
        )

    def test_a_skip_anywhere_is_told_with_its_reason_unless_something_failed(self):
        skipped_module = self.suite.with_name("skipped_module.py")
        skipped_module.write_text(SKIPPED_MODULE)
        for name, suite, status, told in (
            ("Fixture.test_passes", None, 0, None),
            ("Fixture.test_skips", None, 77, "Fixture.test_skips: Skipped\nnot here\n"),
            (
                "Fixture.test_skips_one_subtest",
                None,
                77,
                "Fixture.test_skips_one_subtest: Skipped\n(value=2) not two\n",
            ),
            ("Fixture.test_skips_one_subtest_and_fails_another", None, 1, None),
            (
                "SkipsAsAWhole.test_passes",
                None,
                77,
                "SkipsAsAWhole.test_passes: Skipped\nnot this class\n",
            ),
            (
                "Fixture.test_passes",
                skipped_module,
                77,
                "Fixture.test_passes: Skipped\nnot this module\n",
            ),
        ):
            with self.subTest(name, suite=(suite or self.suite).name):
                result = self.run_case(name, suite)
                self.assertEqual(result.returncode, status, result.stderr)
                if told:
                    self.assertIn(told, result.stderr)
                else:
                    self.assertNotIn("Skipped", result.stderr)

    def test_skips_in_ctests_report_are_named_with_their_reasons(self):
        told = self.run_case("Fixture.test_skips_one_subtest").stderr
        report = self.suite.with_name("report.xml")
        report.write_text(
            '<testsuite><testcase name="Ours" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/>'
            f"<system-out>{escape(told)}</system-out></testcase>"
            '<testcase name="Each/Case.Named/Device" status="notrun"><skipped message="Skipped"/>'
            "<system-out>[ RUN      ] Each/Case.Named/Device\nCaseTest.cpp:9: Skipped\nonly root\n\n"
            "[  SKIPPED ] Each/Case.Named/Device (0 ms)\n</system-out></testcase>"
            '<testcase name="Passed" status="run"><system-out>Skipped</system-out></testcase>'
            "</testsuite>"
        )
        result = subprocess.run(
            [sys.executable, "-B", SKIPPED, report], capture_output=True, text=True, timeout=60
        )
        self.assertEqual(
            result.stdout.splitlines(),
            ["Skipped Ours: (value=2) not two", "Skipped Each/Case.Named/Device: only root"],
        )


if __name__ == "__main__":
    unittest.main()
