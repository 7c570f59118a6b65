"""The ephemeris menu and the pseudo-MPEC keys, in the real program."""

import html.parser
import re
import signal

import driver

MENU = "M  Make ephemeris"


class TagNames(html.parser.HTMLParser):
    def __init__(self, page):
        super().__init__()
        self.names = set()
        self.feed(page)

    def handle_starttag(self, tag, attrs):
        self.names |= {tag, *(name for name, _ in attrs)}


class EphemerisMenuTest(driver.TerminalTest):
    def open_menu(self, *arguments):
        run = self.start_loaded(self.write("few.txt", driver.example_lines(60)), *arguments)
        run.press("m")
        run.wait_for(MENU)
        return run

    def press_and_see(self, run, key, text):
        run.press(key)
        return run.wait_for(text)

    def leave_viewer(self, run):
        run.wait_for(driver.VIEWER)
        run.press("q")
        run.wait_until_gone(driver.VIEWER)

    def refuse(self, run, key, complaint):
        self.press_and_see(run, key, complaint)
        run.press("Space")
        run.wait_until_gone(complaint)

    def test_set_up_store_run_and_view(self):
        run = self.open_menu()
        run.answer("t", "Enter start of", "2019 1 10")
        run.answer("s", "Enter step size", "12h")
        run.answer("e", "Enter end of", "2019 1 13")
        run.answer("l", "Enter MPC code", "N32.4 W110.8 2700m")
        run.click_on("Alt/az info")
        run.wait_for("A [*]")
        self.press_and_see(run, "C-c", "Preset C set to current ephemeris options")
        self.press_and_see(run, "M-d", "Location: (500)")
        run.press("q")
        run.wait_until_gone(MENU)
        run.quit()

        run = self.open_menu()
        run.choose("M-a", "Hit letter of", "g")
        run.wait_for("Preset g not found")
        run.choose("M-a", "Hit letter of", "c")
        screen = run.wait_for("Preset c loaded")
        for text in ("start: 2019 1 10", "steps: 6", "size: 12h", "(N32.4 W110.8 2700m)", "A [*]"):
            self.assertIn(text, screen)
        run.click_on(MENU)
        screen = run.wait_for("2019 01 12 12")
        self.assertRegex(screen, "alt +-?az.*sig")
        self.leave_viewer(run)
        run.quit()

        lines = re.findall(r"(?m)^2019 01 1.*", self.read("ephemeri.txt"))
        self.assertEqual(len(lines), 6)
        for line in lines:
            self.assertIn(line, self.read("mpec.htm"))

    def test_function_keys_keep_their_fields_and_clicks_their_lines(self):
        start, steps, size = "Enter start of", "Number of steps", "Enter step size"
        for start_text, end, clicks in [
                ("2019 1 10", "Enter end of", [("Ephem end:", "Enter end of"), ("S  Step size", size)]),
                ("never", "you need a valid start", [("isn't valid", start), ("T  Ephem start", start),
                                                     ("N  Number steps", steps), ("S  Step size", size)])]:
            with self.subTest(start_text):
                run = self.open_menu(f"EPHEM_START={start_text}")
                for key, question in [("F1", start), ("F2", end), ("F3", start), ("F4", steps), ("F5", size)]:
                    self.press_and_see(run, key, question)
                    run.press("Escape")
                    run.wait_until_gone(question)
                for text, question in clicks:
                    run.click_on(text)
                    run.wait_for(question)
                    run.press("Escape")
                    run.wait_until_gone(question)

    def test_an_ephemeris_for_the_observations_stays_off_a_page_that_redacts_some(self):
        for redacted, is_shown in [("", True), (driver.example_lines(1)[0][77:], False)]:
            with self.subTest(redacted):
                run = self.open_menu("EPHEM_STEP_SIZE=Obs", f"REDACTED={redacted}")
                run.press("m")
                self.leave_viewer(run)
                run.quit()
                self.assertEqual(self.read("ephemeri.txt").splitlines()[-1] in self.read("mpec.htm"), is_shown)

    def test_vectors_get_their_units_and_a_trailer(self):
        run = self.open_menu("EPHEM_START=2019 1 10", "EPHEM_STEPS=2")
        run.choose("c", "6 ( ) Fake astrometry", "1")
        self.press_and_see(run, "d", "Distances in km")
        run.answer("p", "Epoch of vectors", "m")
        run.answer("l", "Enter MPC code", "Centre of the Sun")
        run.wait_for("Location: (Sun)")
        run.press("m")
        self.leave_viewer(run)
        run.quit()
        text = self.read("ephemeri.txt")
        position = [float(word) for word in text.splitlines()[1].split()[1:4]]
        self.assertAlmostEqual(sum(x * x for x in position) ** 0.5 / 149597870.7, 2.83, delta=0.25)
        self.assertIn("Times are all TDT", text)

    def test_main_display_keeps_its_epoch_after_an_ephemeris_of_elements(self):
        run = self.open_menu("EPHEM_START=2022 1 10", "EPHEM_STEPS=2", "EPHEM_OPTIONS=2")
        run.press("m")
        run.wait_for("Epoch 2022 Jan 10")
        self.leave_viewer(run)
        run.wait_for("Epoch 2019 Jan")

    def test_a_key_ends_a_long_ephemeris_as_a_failure(self):
        run = self.start_loaded(self.write("few.txt", driver.example_lines(60)), "EPHEM_START=2059 1 1")
        run.answer("M-d", "Debug level", "FIXED_STEPSIZE=0.001")
        self.press_and_see(run, "m", MENU)
        self.press_and_see(run, "m", "step/sec")
        self.refuse(run, "x", "Ephemeris generation failed!")
        self.assertFalse((self.directory / "mpec.htm").exists())

    def test_a_key_ends_an_ephemeris_of_many_short_steps(self):
        run = self.open_menu("EPHEM_START=2019 1 10", "EPHEM_STEPS=50000000", "EPHEM_STEP_SIZE=1s")
        run.press("m")
        run.wait_until_gone(MENU)
        self.refuse(run, "x", "Ephemeris generation failed!")
        self.assertIn("incomplete", self.read("ephemeri.txt").splitlines()[-1])

    def test_unfit_choices_are_refused(self):
        run = self.open_menu("EPHEM_STEP_SIZE=5x")
        self.refuse(run, "m", "valid step size!")
        self.refuse(run, "e", "a fixed step size!")
        run.answer("s", "Enter step size", "1000y")
        self.refuse(run, "m", "outside the allowed range")
        run.answer("s", "Enter step size", "1")
        run.answer("l", "Enter MPC code", "?!?")
        self.refuse(run, "m", "valid observer location!")
        run.answer("l", "Enter MPC code", "CSS")
        self.refuse(run, "m", "Ephemeris generation failed!")  # there is no index to search
        self.assertFalse((self.directory / "mpec.htm").exists())

    def test_choices_survive_being_told_to_end(self):
        run = self.open_menu()
        run.answer("n", "Number of steps", "77")
        run.send_signal(signal.SIGTERM)
        run.exit_status()
        self.assertEqual(self.setting("EPHEM_STEPS"), "77")

    def test_page_without_ephemeris_for_a_hostile_name(self):
        self.write("ephemeri.txt", ["#(500) of another object"])
        run = self.start(self.write("odd.txt", driver.example_lines(30, '../"><q id=>')))
        run.wait_for("is not a packed designation")
        self.press_and_see(run, "Space", driver.MAIN_DISPLAY)
        self.press_and_see(run, "S-F11", "Ephemeride-less pseudo-MPEC made")
        page = self.read("______qid__.htm")
        self.assertIn("Residuals in arcseconds", page)
        self.assertNotIn("another object", page)
        self.assertFalse(TagNames(page).names & {"q", "id"})


if __name__ == "__main__":
    driver.main()
