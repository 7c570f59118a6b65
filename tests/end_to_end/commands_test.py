"""The keys that fit and explore an orbit, and those that keep results, as an observer would use them."""

import re
import struct

import driver

EXAMPLE_COUNT = len(driver.example_lines())


class CommandTest(driver.TerminalTest):
    def start_short_arc(self, *arguments):
        return self.start_loaded(self.write("short.txt", driver.example_lines(16)), *arguments)

    def command(self, run, key, status):
        """Presses a key and waits for its message, which an earlier one cannot be taken for."""
        self.settle(run)
        run.press(key)
        return run.wait_for_match(status)

    def settle(self, run):
        """Waits until all earlier keys have had their effect."""
        run.press("F11")
        run.wait_for("Automatic full improvement")

    def full_step(self, run, times=1):
        for _ in range(times):
            self.command(run, "f", "Full step taken")

    def element(self, name):
        return float(re.search(rf"(?m)^{name} +([-\d.]+)", self.read("elements.txt")).group(1))

    def mean_residual(self):
        return float(re.search(r'mean residual (\d+)"(\.\d+)', self.read("elements.txt")).expand(r"\1\2"))

    def state_vector(self):
        return re.search(r"# State vector.*\n.*\n.*\n", self.read("elements.txt")).group()


class FitTest(CommandTest):
    def test_excluding_a_blunder_mends_the_fit_and_undo_goes_back(self):
        lines = driver.example_lines(30)
        lines[10] = lines[10][:48] + f"{(int(lines[10][48:50]) + 1) % 60:02d}" + lines[10][50:]  # 1' north
        run = self.start_loaded(self.write("blunder.txt", lines), "INCLUDE_ALL=1")
        self.full_step(run, 3)
        spoilt, spoilt_state = self.mean_residual(), self.state_vector()
        self.assertGreater(spoilt, 5)

        self.command(run, "w", "Worst observation found")
        self.command(run, "x", r"1 observation\(s\) toggled off")
        self.full_step(run, 2)
        self.assertLess(self.mean_residual(), 0.5)
        run.wait_for("29 of 30 observations")

        self.command(run, "BSpace", "Last orbit operation undone")
        self.command(run, "BSpace", "Last orbit operation undone")
        self.assertEqual(self.state_vector(), spoilt_state)

    def test_the_next_object_takes_the_first_steps_again(self):
        lines = driver.example_lines(40, "     K19A01A") + driver.example_lines(40, "     K19A02A")
        run = self.start(self.write("two.txt", lines))
        steps = []
        for keys in (["Enter"], ["Down", "Enter"]):
            run.wait_for("Pick an object")
            run.press(*keys)
            run.wait_for_match(r"1/40\s*\Z")
            run.answer("C-f", "Enter sigma", "1")
            # The whole message, to the end of its line: the screen may be read while it is being drawn.
            sigma = run.wait_for_match(r"; sigma (\d+\.\d{6})$").group(1)
            run.answer("\\", "Enter Kreutz perihelion distance", "2")
            steps.append((sigma, run.wait_for_match(r"Kreutz r = \S+ AU|No Kreutz orbit found").group()))
            run.press("n")
        self.assertEqual(steps[0][0], "1.000000")
        self.assertIn("Kreutz r =", steps[0][1])
        self.assertEqual(steps[1], steps[0])

    def test_the_filter_and_stored_exclusions(self):
        run = self.start_loaded()
        run.answer("{", "Enter cutoff in arcseconds", "1e-9")
        run.wait_for("Filtering FAILED")
        run.answer("{", "Enter cutoff in arcseconds", "1")
        run.wait_for("Rejections at 1.000 arcsecs")
        excluded = int(self.command(run, "C-y", r"Exclusion file of (\d+) obs written").group(1))
        self.assertGreater(excluded, 10)
        run.quit()
        self.start_loaded().wait_for(f"{EXAMPLE_COUNT - excluded} of {EXAMPLE_COUNT} observations")

    def test_a_constraint_holds_until_it_is_released(self):
        run = self.start_short_arc()
        run.answer("l", "Enter limits", "e=.1")
        self.full_step(run, 5)
        self.assertAlmostEqual(self.element("e"), 0.1, places=4)
        self.command(run, "l", "Orbit is now unconstrained")
        self.full_step(run, 3)
        self.assertNotAlmostEqual(self.element("e"), 0.1, places=3)

    def test_epochs(self):
        run = self.start_loaded()
        for answer, shown in [("2020 1 1", "2020 Jan  1.0"), ("+10d", "2020 Jan 11.0"), ("s", "2015 Jan 18.0"),
                              ("m", "2017 Jan 14.0"), ("p", "2017 Jul 21.9"), ("e", "2019 Jan 10.0")]:
            run.answer("e", "Enter new epoch", answer)
            run.wait_for(f"Epoch {shown} TT")
        for answer in ["soon", "9999 1 1"]:
            self.settle(run)
            run.answer("e", "Enter new epoch", answer)
            self.assertIn("Epoch 2019 Jan 10.0 TT", run.wait_for("no usable epoch"))

    def test_keys_get_rid_of_an_epoch_that_takes_for_ever_to_reach(self):
        run = self.start_short_arc()
        run.answer("M-d", "Debug level", "FIXED_STEPSIZE=0.0001")
        run.answer("e", "Enter new epoch", "1900 1 1")
        for key in ("Down", "Up"):
            run.wait_for("step/sec")
            run.press(key)
            run.wait_for("No elements available")
        driver.wait_until(run.is_idle, run.screen)

    def test_force_models(self):
        run = self.start_loaded()
        run.choose("*", "0 (*) Gravity only", "7")
        self.full_step(run)
        run.wait_for_match(r"A2: .* ± ")

        for answer, model in [("2030 1 1", "Gravity only"), ("2017 1 1 v=.1,0,0", "One sudden change")]:
            self.settle(run)
            run.choose("*", "Radiation pressure", "8")
            run.wait_for("Enter the time")
            run.type(answer + "\r")
            run.wait_until_gone("Enter the time")
            run.wait_for(model)
        self.command(run, "p", r"dx: 0\.1 [^±]*T0: 2017 Jan 01\.000")

    def test_the_integration_check_comes_back_and_refuses_the_impossible(self):
        run = self.start_loaded()
        run.answer("z", "Time span", "3000")
        self.assertLess(float(run.wait_for_match(r"AU = (\S+) km; \d+\.\d{9} seconds").group(1)), 0.1)
        run.answer("z", "Time span", "1e9")
        run.wait_for("TIME_RANGE")
        run.answer("M-j", "J2 multiplier", "r")
        run.wait_for("no radar observations")
        run.quit()


class VariantTest(CommandTest):
    def sigma_of_e(self, name):
        return float(re.search(r"sigma_e +(\S+)", self.read(name)).group(1))

    def run_variants(self, run, key, method, count):
        run.answer(key, "Gaussian noise level", "1")
        run.wait_for_screen(lambda screen: any(int(n) >= count for n in re.findall(method + r" \d+/(\d+)", screen)), method)
        run.press("q")  # ends the run, and nothing else
        self.settle(run)

    def test_both_kinds_of_monte_carlo_agree_with_the_covariance(self):
        run = self.start_loaded(self.write("arc.txt", driver.example_lines(50)), "FILTERING=2 0 4 0")
        self.full_step(run)
        expected = self.sigma_of_e("covar.txt")
        run.answer("M-g", "Number of Monte Carlo variants", "600")
        run.wait_for("Orbital MC generated")
        self.assertEqual(self.read("sr_elems.txt").count("Orbital elements"), 600)
        self.assertAlmostEqual(self.sigma_of_e("monte.txt") / expected, 1, delta=0.15)

        self.run_variants(run, "|", "Monte Carlo", 40)
        self.assertIn("orbits around object 0", self.read("monte.txt"))
        self.assertAlmostEqual(self.sigma_of_e("monte.txt") / expected, 1, delta=0.4)

        run.press("u")
        self.command(run, "M-g", "No covariance")
        run.quit()

    def test_ranging_spreads_over_the_distances_that_one_night_allows(self):
        run = self.start_loaded(self.write("night.txt", driver.example_lines(6)[:4]))
        self.run_variants(run, "C-a", "Stat Ranging", 20)
        self.assertGreater(self.sigma_of_e("monte.txt"), 0.05)

        run.answer("C-r", "Enter SR R1, R2", "1.9 2.1 1")
        run.answer("C-d", "Number SR orbits", "40,5")
        run.wait_for(driver.VIEWER)
        run.press("q")
        found = int(run.wait_for_match(r"(\d+) orbits computed").group(1))
        self.assertEqual(self.read("sr_elems.txt").count("Orbital elements"), found)
        self.assertAlmostEqual(float(run.wait_for_match(r"Delta= *([\d.]+)").group(1)), 2, delta=0.11)
        self.assertLess(self.mean_residual(), 1)


class KeepingTest(CommandTest):
    def write_bias_table(self, bias_mas):
        """The cache of a table in which every catalogue is off by that much in RA and dec, everywhere."""
        letters = b"abcdegijlmnopqrtuvwLNQRSUY"
        entries = struct.pack("<4h", bias_mas, bias_mas, 0, 0) * (12 * 64 * 64 * len(letters))
        (self.directory / "biases.bin").write_bytes(bytes([len(letters)]) + letters + entries)

    def test_debiasing_moves_the_orbit_but_not_the_observations_that_are_written(self):
        self.write_bias_table(900)
        results = []
        for keys in ([], ["C-k"], [], ["C-k"]):  # off, switched on, on from the start, switched off
            run = self.start_loaded(driver.EXAMPLE, "INCLUDE_ALL=1")
            for key in keys:
                self.command(run, key, "FCCT14 debiasing is")
            self.full_step(run, 2)
            run.quit()
            results.append((self.read("observe.txt"), self.element("M")))
        self.assertEqual(len({observations for observations, _ in results}), 1)
        off, switched_on, on, switched_off = (anomaly for _, anomaly in results)
        self.assertAlmostEqual(switched_on, on, delta=abs(on - off) / 10)
        self.assertAlmostEqual(switched_off, off, delta=abs(on - off) / 10)

    def test_a_stored_orbit_brings_its_force_model_back(self):
        run = self.start_loaded()
        run.choose("*", "Gravity only", "7")
        self.command(run, "C-x", "Not saved")
        self.full_step(run)
        self.command(run, "C-x", "Elements saved for re-use")
        run.quit()
        self.start_loaded().wait_for("A2: ")

    def test_a_catalogued_orbit_is_found_by_its_number(self):
        run = self.start_short_arc("MPCORB_SOF_FILENAME=catalogue.sof")
        self.command(run, "M-y", "Didn't find elems for")
        self.full_step(run)
        self.command(run, "C-x", "Elements saved")
        semimajor_axis = self.element("a")
        template, line = self.read("orbits.sof").splitlines()
        self.write("catalogue.sof", [template, "12893".rjust(12) + line[12:]])
        run.answer("r", "Enter new R1", "1")
        self.command(run, "<", "Radii set")
        self.command(run, "M-y", "Elements copied")
        self.assertAlmostEqual(self.element("a"), semimajor_axis, 6)

    def test_saving_the_elements(self):
        run = self.start_short_arc()
        elements = self.read("elements.txt")
        for name in ["my copy.txt", "elements.txt"]:
            run.answer("s", "Enter filename", name)
            self.settle(run)
            self.assertEqual(self.read(name), elements)
        run.answer("s", "Enter filename", "no/such/directory")
        run.wait_for("Error opening no/such/directory")

    def test_elements_that_cannot_be_written_still_reach_the_copy_and_the_page(self):
        run = self.start_short_arc()
        (self.directory / "elements.txt").unlink()
        (self.directory / "elements.txt").mkdir()
        run.answer("e", "Enter new epoch", "2021 3 4")
        run.wait_for("Error opening")
        run.press("Enter")
        run.wait_for("Epoch 2021 Mar  4")
        run.answer("s", "Enter filename", "copy.txt")
        self.command(run, "S-F11", "pseudo-MPEC made")
        page = next(self.directory.glob("12893*.htm"))
        for name in ("copy.txt", page):
            self.assertIn("Epoch 2021 Mar  4", self.read(name))

    def test_another_object_can_be_merged_in(self):
        lines = driver.example_lines(30, "     K19A01A")[:20] + driver.example_lines(10, "     K19A02A")
        run = self.start(self.write("two.txt", lines))
        run.wait_for("Pick an object")
        run.press("Enter")
        run.wait_for("1/20")
        run.press("S-F4")
        run.wait_for("Pick an object")
        run.press("Down", "Enter")
        run.wait_for("1/30")
        self.full_step(run, 2)
        self.assertLess(self.mean_residual(), 0.5)


if __name__ == "__main__":
    driver.main()
