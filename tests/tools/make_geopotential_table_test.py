"""tools/make_geopotential_table, on a made-up model."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

TOOL = Path(os.environ.get("ZELVANOR_PROGRAM", "build/zelvanor")).parent / "tools/make_geopotential_table"
DEGREE = 50


def model_text(rows):
    header = ["modelname Made-up", "norm fully_normalized", "tide_system tide_free",
              f"max_degree {DEGREE}", "end_of_head"]
    return "\n".join(header + [f"gfc {n} {m} {c!r} {s!r} 0 0" for (n, m), (c, s) in rows.items()]) + "\n"


def table_rows(source):
    """The (C, S) pairs of each degree, as the table lists them."""
    rows, degree = {}, None
    for line in source.splitlines():
        if match := re.match(r"\s*// degree (\d+)$", line):
            degree = int(match.group(1))
            rows[degree] = []
        elif degree is not None and line.startswith("    {"):
            rows[degree] += [tuple(map(float, pair)) for pair in re.findall(r"\{([^,{}]+), ([^,{}]+)\}", line)]
    return rows


class MakeGeopotentialTableTest(unittest.TestCase):
    def make_table(self, rows):
        folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, folder)
        (folder / "model.gfc").write_text(model_text(rows))
        result = subprocess.run([TOOL, folder / "model.gfc", folder / "table.cpp"], capture_output=True, text=True)
        return result, (folder / "table.cpp").read_text() if result.returncode == 0 else ""

    def test_degree_one_is_zero_and_the_other_rows_are_the_models(self):
        rows = {(n, m): (1e-7 * (n + 1) + 1e-9 * m, -1e-8 * m) for n in range(DEGREE + 1) for m in range(n + 1)}
        rows[(1, 0)], rows[(1, 1)] = (3e-4, 0.0), (2e-4, -1e-4)  # an origin away from the centre of mass
        for given in (rows, {key: value for key, value in rows.items() if key[0] != 1}):
            result, source = self.make_table(given)
            self.assertEqual(result.returncode, 0, result.stderr)
            table = table_rows(source)
            self.assertEqual(table[1], [(0.0, 0.0), (0.0, 0.0)])
            self.assertEqual(table[4][3], rows[(4, 3)])
            self.assertEqual(table[DEGREE][DEGREE], rows[(DEGREE, DEGREE)])

    def test_a_model_without_a_row_is_refused(self):
        rows = {(n, m): (1e-7, 0.0) for n in range(DEGREE + 1) for m in range(n + 1) if (n, m) != (7, 2)}
        result, _ = self.make_table(rows)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("degree 7, order 2", result.stderr)


if __name__ == "__main__":
    unittest.main()
