"""The scripts' installing of packages, with fakes of Debian's tools in place of the system's."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

PACKAGES = Path(__file__).parents[2] / "tools/packages.sh"


class Packages(unittest.TestCase):
    def setUp(self):
        self.tools = Path(self.enterContext(tempfile.TemporaryDirectory()))
        # Open to the user that the tests become, who also writes the fake's record here.
        self.tools.chmod(0o777)
        for tool in ("bash", "grep", "env"):
            (self.tools / tool).symlink_to(shutil.which(tool))
        # Nothing is installed, and an install leaves a mark.
        self.fake("dpkg-query", "echo not-installed")
        self.fake("apt-get", f'echo "$@" >>"{self.tools}/apt-get.log"')
        # A copy, which the user reaches where it could not reach the checkout, as within root's home.
        self.script = self.tools / PACKAGES.name
        shutil.copy(PACKAGES, self.script)
        if not os.geteuid() and self.run_as_user('test -r "$0"', self.script).returncode:
            self.skipTest(f"the user 65534 cannot reach {self.tools}")

    def fake(self, name, body):
        (self.tools / name).write_text(f"#!/bin/sh\n{body}\n")
        (self.tools / name).chmod(0o755)

    def install(self, *packages):
        """Installs the packages with the copy of the script."""
        return self.run_as_user('source "$0" && install_packages "$@"', self.script, *packages)

    def run_as_user(self, script, *words):
        """Runs bash's script as a user other than root, with only the fakes on the PATH."""
        user = (
            []
            if os.geteuid()
            else [shutil.which("setpriv"), "--reuid=65534", "--regid=65534", "--clear-groups"]
        )
        return subprocess.run(
            [*user, self.tools / "bash", "-c", script, *words],
            env={"PATH": str(self.tools)},
            capture_output=True,
            text=True,
            timeout=60,
        )

    def test_without_sudo_that_works_the_missing_packages_and_their_command_are_named(self):
        for name, sudo in (
            ("no sudo", None),
            ("sudo refuses the user", 'echo "Sorry, user nobody may not run sudo." >&2; exit 1'),
        ):
            with self.subTest(name):
                if sudo:
                    self.fake("sudo", sudo)
                result = self.install("g++", "xdotool")
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("apt-get install g++ xdotool", result.stderr)
                self.assertFalse((self.tools / "apt-get.log").exists())

    def test_with_sudo_they_are_installed(self):
        self.fake("sudo", '"$@"')
        result = self.install("xdotool")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(
            "install -y --no-install-recommends xdotool", (self.tools / "apt-get.log").read_text()
        )


if __name__ == "__main__":
    unittest.main()
