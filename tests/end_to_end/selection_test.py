"""The file menu, the file chooser, the object picker, the viewer and the clipboard."""

import os
import subprocess

import driver
from driver import EXAMPLE, MAIN_DISPLAY, VIEWER


class FileMenuTest(driver.TerminalTest):
    def test_a_bad_file_leads_to_the_menu_and_the_chooser(self):
        (self.directory / "my data").mkdir()
        self.write("my data/night one.txt", driver.example_lines(40))
        run = self.start("missing.txt")
        run.wait_for("Couldn't locate the file 'missing.txt'")
        run.press("Enter")
        run.wait_for("Q Quit")
        run.press("f")
        run.wait_for("Open astrometry file")
        run.type("my d\t")
        run.click_on("night one.txt", times=2)
        run.wait_for(MAIN_DISPLAY)
        run.quit()

        run = self.start()
        run.click_on("my data/night one.txt")
        run.wait_for(" 1/40")
        run.quit()
        self.start_loaded("@one.txt").quit()

    def test_single_observations_count_only_with_option_1(self):
        name = self.write("one.txt", driver.example_lines(1))
        self.start(name).wait_for("No objects found in file 'one.txt'")
        self.start(name, "-1").wait_for(" 1/1")

    def test_cancel_returns_to_the_object_and_its_file(self):
        run = self.start_loaded()
        run.choose("o", "Q Cancel", "Escape")
        run.wait_for(MAIN_DISPLAY)
        run.press("Down")
        run.wait_for(" 2/")
        run.press("n")
        run.wait_for(" 1/")

    def test_a_fetched_object_is_loaded_and_its_file_removed(self):
        self.write("fetch", ["#!/bin/sh", f"cp '{EXAMPLE}' \"$1\""])
        (self.directory / "fetch").chmod(0o755)
        run = self.start(f"MPC_GRAB_PROGRAM={self.directory}/fetch")
        run.wait_for("Q Quit")
        run.answer("n", "Enter object name", "12893")
        run.wait_for(MAIN_DISPLAY)
        run.quit()
        self.assertFalse((self.directory / "temp_obs.txt").exists())

    def test_an_object_with_duplicates_is_whole_when_loaded_again(self):
        lines = driver.example_lines(40)
        run = self.start(self.write("twice.txt", lines[:10] + lines))
        for _ in range(2):
            run.wait_for("10 duplicate")
            run.press("Space")
            run.wait_for(" 1/40")
            run.press("Down")
            run.wait_for(" 2/40")
            run.press("n")

    def test_a_failed_paste_does_not_load_an_old_file(self):
        self.write("temp_obs.txt", driver.example_lines(40))
        run = self.start("c")
        run.wait_for("Couldn't get any text from the clipboard")
        run.press("Enter")
        run.wait_for("Q Quit")
        run.quit()


class ObjectPickerTest(driver.TerminalTest):
    def setUp(self):
        super().setUp()
        names = [f"     ob{number:04d}" for number in range(300)]
        self.file = self.write("many.txt", [line for name in names for line in driver.example_lines(8, name)])

    def test_keys_search_and_page(self):
        run = self.start(self.file, size=(80, 24))
        run.wait_for("Object 1 of 300: ob0000")
        for keys, number in [(["Right"], 22), (["NPage"], 127), (["M-9"], 272), (["1", "2"], 12),
                             (["Home", "o", "b", "0", "2", "5"], 251), (["BSpace"], 201), (["End"], 300)]:
            run.press(*keys)
            run.wait_for(f"Object {number} of 300")
        run.press("Enter")
        run.wait_for_match(r"Orbital elements: +ob0299")
        run.press("n")
        run.wait_for("Object 300 of 300")
        run.quit()

    def test_mouse(self):
        run = self.start(self.file, size=(80, 24))
        run.click_on("Next")
        run.wait_for("Object 106 of 300")
        run.click_on("ob0050", times=2)
        run.wait_for_match(r"Orbital elements: +ob0050")


class ViewerTest(driver.TerminalTest):
    def open_page(self, **options):
        """Shows a page of our own in place of the help page."""
        self.page = [f"row {number}: $ff0000ab {'-' * 100} far{number}" for number in range(200)]
        self.write("dos_help.txt", self.page)
        run = self.start_loaded(size=(80, 24), **options)
        run.press("?")
        run.wait_for("Line 0 of 200")
        return run

    def plain_page(self):
        return "".join(line.replace("$ff0000", "") + "\n" for line in self.page)

    def test_moving_and_searching(self):
        run = self.open_page()
        self.assertRegex(run.screen(colors=True), r"48;5;196mab")
        for keys, text in [(["Up"], "Already at top of file!"), (["NPage"], "Line 22 of"),
                           (["/", "w", "Space", "7"], "Line 70 of"), (["C-f"], "Line 71 of"),
                           (["q"], "Search text not found"), (["Enter", *["Right"] * 9], "far71")]:
            run.press(*keys)
            run.wait_for(text)
        run.mouse(driver.WHEEL_DOWN, 5, 5)
        run.wait_for("Line 72 of")
        run.click_on("End")
        run.wait_for("Line 199 of")
        run.click_on("Back")
        run.wait_for("'?' hit")

    def test_saving_even_onto_the_viewed_file(self):
        run = self.open_page()
        run.answer("s", "Save file", "no/such/place")
        run.wait_for("Error opening no/such/place")
        run.press("Enter")
        run.wait_until_gone("Error opening")
        run.press("s")
        run.wait_for("Save file")
        run.type("dos_help.txt\r")
        run.click_on("Y  Replace")
        run.wait_for(VIEWER)
        self.assertEqual(self.read("dos_help.txt"), self.plain_page())

    def test_copying_without_a_clipboard_says_so(self):
        run = self.open_page()
        run.press("c")
        run.wait_for("Couldn't copy to the clipboard")

    def test_clipboard_both_ways(self):
        server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-noreset"], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(server.communicate)
        self.addCleanup(server.terminate)
        display = {"DISPLAY": ":" + server.stdout.readline().strip()}

        def xclip(*arguments, **options):
            return subprocess.run(["xclip", "-selection", "clipboard", *arguments], env=os.environ | display,
                                  stderr=subprocess.DEVNULL, check=False, **options).stdout

        self.open_page(environment=display).press("c")
        copied = driver.wait_until(lambda: xclip("-out", stdout=subprocess.PIPE), lambda: "nothing copied")
        self.assertEqual(copied.decode(), self.plain_page().replace("\n", "\r\n"))

        xclip(EXAMPLE, stdout=subprocess.DEVNULL)
        driver.wait_until(lambda: b"12893" in xclip("-out", stdout=subprocess.PIPE), lambda: "xclip is slow")
        self.start_loaded("c", environment=display).quit()


if __name__ == "__main__":
    driver.main()
