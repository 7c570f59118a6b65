"""tools/install-packages, for an ordinary user on a system without sudo, with stand-ins for dpkg and id."""

import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "tools/install-packages"


class InstallPackagesTest(unittest.TestCase):
    def run_script(self, installed):
        root = Path(tempfile.mkdtemp(prefix="zelvanor with blanks "))
        self.addCleanup(shutil.rmtree, root)
        (root / "tools").mkdir()
        script = shutil.copy(SCRIPT, root / "tools")
        (root / "tools/debian-packages.txt").write_text("# a comment\nrun    first-package\nrun    second-package\n")
        # A PATH of its own, so that no real sudo, apt-get or dpkg is found.
        bin_directory = root / "bin"
        bin_directory.mkdir()
        for tool in ("awk", "grep", "dirname", "env", "cat"):
            (bin_directory / tool).symlink_to(shutil.which(tool))
        stand_ins = {"id": "echo 1000",
                     "dpkg-query": "".join(f"echo 'installed {name}'\n" for name in installed)}
        for name, body in stand_ins.items():
            (bin_directory / name).write_text(f"#!/bin/sh\n{body}\n")
            (bin_directory / name).chmod(0o755)
        return subprocess.run(["/bin/bash", script, "run"], env={"PATH": str(bin_directory)},
                              capture_output=True, text=True)

    def test_names_what_is_missing_and_what_root_must_run(self):
        result = self.run_script(installed=["first-package"])
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "")
        self.assertIn("missing: second-package\n", result.stderr)
        self.assertIn("Ask root to run: apt-get install second-package\n", result.stderr)

    def test_is_silent_when_nothing_is_missing(self):
        result = self.run_script(installed=["first-package", "second-package"])
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))


if __name__ == "__main__":
    unittest.main()
