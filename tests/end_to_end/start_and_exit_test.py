"""Starting, the ways out, and what is left on the disk."""

import signal
import subprocess

import driver
from driver import EXAMPLE


class StartTest(driver.TerminalTest):
    def test_bad_command_lines_end_with_a_message(self):
        for arguments, message in [
            (["-k"], "Unknown command-line option '-k'"),
            (["-Dnowhere"], "Couldn't read environment file 'nowhere'"),
            (["-cThirteenChars"], "'ThirteenChars' has 13 characters"),
            (["-s", "nowhere.txt"], "Error opening nowhere.txt"),
        ]:
            with self.subTest(arguments):
                result = self.run_without_terminal(*arguments)
                self.assertEqual(result.returncode, 255)
                self.assertIn(message, result.stdout)
        self.assertFalse((self.directory / "environ.dat").exists())

    def test_sanity_check_reports_an_observation_made_by_day(self):
        night = driver.example_lines(1)[0]
        day = f"{night[:23]}{float(night[23:31]) + 0.5:08.5f}{night[31:]}"
        result = self.run_without_terminal("-s", self.write("two.txt", [night, day]))
        self.assertEqual(result.returncode, 0)
        self.assertRegex(result.stdout, r"\ALine 2: Sun alt \d.*\n .*\nSanity check complete\n\Z")
        self.assertIn(day, self.read("sanity.txt"))

    def test_unknown_terminal_type_is_refused(self):
        run = self.start(EXAMPLE, term="no-such-terminal")
        self.assertNotEqual(run.exit_status(), 0)
        run.wait_for("TERM")

    def test_other_terminal_types_show_the_orbit(self):
        for term in ["xterm", "xterm-16color", "xterm-direct", "screen", "linux", "vt100"]:
            with self.subTest(term):
                run = self.start_loaded(term=term)
                run.wait_for("mean residual")
                run.quit()


class ExitTest(driver.TerminalTest):
    def test_quitting_writes_the_observations(self):
        self.write("temp_obs.txt", ["the user's own"])
        self.start_loaded().quit()
        written = [line[15:56] for line in self.read("observe.txt").splitlines() if len(line) == 80]
        self.assertCountEqual(written, [line[15:56] for line in driver.example_lines()])
        subprocess.run(["xmllint", "--noout", self.directory / "observe.xml"], check=True)
        self.assertEqual(self.read("temp_obs.txt"), "the user's own\n")

    def test_settings_are_kept_and_a_second_run_changes_none(self):
        self.start_loaded(EXAMPLE, "REFERENCE=My Orbit", "EPHEM_STEPS=7").quit()
        first = self.read("environ.dat")
        self.assertEqual(self.setting("EPHEM_STEPS"), "7")
        run = self.start_loaded()
        run.wait_for("My Orbit")
        run.quit()
        self.assertEqual(self.read("environ.dat"), first)

    def test_termination_runs_the_shutdown_from_any_screen(self):
        for key, text in [("", "R1:"), ("?", driver.VIEWER), ("o", "Q Cancel")]:
            with self.subTest(text):
                (self.directory / "environ.dat").unlink(missing_ok=True)
                run = self.start_loaded()
                run.type(key)
                run.wait_for(text)
                run.send_signal(signal.SIGTERM)
                run.expect_clean_exit()
                self.assertEqual(self.setting("LANGUAGE"), "e")

    def test_hang_up_runs_the_shutdown(self):
        run = self.start_loaded()
        run.close()
        self.assertEqual(run.exit_status(), 0)
        self.assertIn("12893", self.read("observe.txt"))

    def test_hang_up_ends_a_long_integration(self):
        run = self.start_loaded()
        run.answer("M-d", "Debug level", "FIXED_STEPSIZE=0.00001")
        run.press("f")
        run.wait_for("step/sec")
        run.close()
        self.assertEqual(run.exit_status(), 0)

    def test_a_crash_gives_the_terminal_back(self):
        run = self.start_loaded()
        run.send_signal(signal.SIGABRT)
        self.assertNotEqual(run.exit_status(), 0)
        self.assertTrue(run.terminal_is_restored())


if __name__ == "__main__":
    driver.main()
