"""tools/make-config, in a stand-in for a built checkout."""

import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "tools/make-config"


class MakeConfigTest(unittest.TestCase):
    def test_fills_in_what_is_missing_and_keeps_the_users_files(self):
        root = Path(tempfile.mkdtemp(prefix="zelvanor with blanks "))
        self.addCleanup(shutil.rmtree, root)
        files = {"data/sigma.txt": "shipped", "data/rovers.txt": "shipped",
                 "build/generated/bc405sub.dat": "generated", "config/rovers.txt": "mine"}
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        (root / "tools").mkdir()
        script = shutil.copy(SCRIPT, root / "tools")

        for _ in range(2):
            subprocess.run([script, "config"], cwd=root, check=True)
            self.assertEqual({file.name: file.read_text() for file in (root / "config").iterdir()},
                             {"sigma.txt": "shipped", "rovers.txt": "mine", "bc405sub.dat": "generated"})


if __name__ == "__main__":
    unittest.main()
