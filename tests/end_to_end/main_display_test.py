"""The main display: its layout, the mouse, the hints and the prompt box."""

import re

import driver
from driver import CTRL, LEFT, MOVE, RIGHT, SHIFT, WHEEL_DOWN

STATION_COLUMN = 65
OBSERVATION_ROW = re.compile(r"...\d{4} \d\d \d\d\.\d")


def rows(run):
    """The line numbers and texts of the observations on the screen."""
    return [(number, line) for number, line in enumerate(run.lines()) if OBSERVATION_ROW.match(line)]


def date_of(row):
    return row[3:20]


class LayoutTest(driver.TerminalTest):
    def test_the_example_shows_a_good_orbit_with_both_residuals_on_80_columns(self):
        run = self.start_loaded(size=(80, 24))
        self.assertLess(float(run.wait_for_match(r'mean residual (\d+)"\.(\d+)').expand(r"\1.\2")), 1)
        run.wait_for_match(r"^a +2\.8\d")
        run.wait_for_match(r"Obs +Xres +Yres")
        run.wait_for_match(r"^...2015 01 .* \d?\.\d\d[-+ ] +\d?\.\d\d[-+ ] *[-^|v]$")
        run.wait_for_match(r"\d\d:\d\d:\d\d$")
        self.assertIn("Elong", self.read("comments.txt"))

    def test_any_size_will_do(self):
        run = self.start_loaded()
        run.press("e")
        run.wait_for("Enter new epoch")
        run.type("2020")
        for size in [(20, 5), (2, 2), (200, 60), (70, 20)]:
            run.resize(*size)
        run.type(" 3 4\r")
        run.wait_for_match(r"^Epoch 2020 Mar +4")
        for size in [(2, 2), (30, 3), (100, 30)]:
            run.resize(*size)
            run.click(1, 1, driver.WHEEL_DOWN)
        run.wait_for_match(r"(?:.*\n){29}\(...\) ")
        run.quit()

    def test_the_menu_grows_and_shrinks(self):
        run = self.start_loaded(size=(80, 24))
        run.click_on("[+]")
        run.wait_for_match(r"\A.*\n.*Epoch.*\n\(.\)Mer")
        run.click_on("[-]")
        run.wait_for_match(r"\A.*\n\(.\)Mer")
        run.click_on("Quit")
        run.expect_clean_exit()

    def test_perturbers_toggle_by_key_and_by_click(self):
        run = self.start_loaded()
        run.wait_for("(o)Mar (o)Jup")
        run.press("4")
        run.click_on("Jup")
        run.wait_for("(4)Mar (5)Jup")

    def test_hints_appear_where_the_pointer_rests(self):
        run = self.start_loaded()
        first_date = (rows(run)[0][0], 10)
        for place, hint in [(run.find("Full step"), "Hotkey for this is f"), (first_date, "MJD 57")]:
            run.mouse(MOVE, *place)
            run.wait_for(hint)
        run.press("Down")
        run.wait_for(" 2/")
        run.wait_until_gone("MJD 57")


class ObservationMouseTest(driver.TerminalTest):
    def test_selecting(self):
        run = self.start_loaded()
        top = rows(run)[0][0]
        run.click(top + 2, 10)
        run.wait_for(" 3/")
        run.mouse(LEFT, top + 1, 10)
        run.mouse(LEFT, top + 4, 10, released=True)
        run.wait_for("4 observations selected")
        top = rows(run)[0][0]
        run.click(top, 10, LEFT + CTRL)
        run.wait_for("5 observations selected")
        run.click(rows(run)[0][0] + 2, 10, LEFT + SHIFT)
        run.wait_for("2 observations selected")

    def test_a_double_click_excludes_the_row_that_is_drawn_there(self):
        run = self.start_loaded()
        run.press("Tab", "M-5")
        run.wait_until_gone("C2015 01")
        line, row = next((line, row) for line, row in rows(run) if "(" not in row)
        run.click(line, 10, times=2)
        run.wait_for_match(rf"^...{date_of(row)}.*\(.*\)")

    def test_a_right_double_click_closes_the_pop_up_and_excludes_the_row(self):
        run = self.start_loaded()
        run.press("Tab", "M-5")
        run.wait_until_gone("C2015 01")
        line, row = next((line, row) for line, row in rows(run) if "(" not in row)
        run.click(line, 10, RIGHT, times=2)
        run.wait_for_match(rf"^...{date_of(row)}.*\(.*\)")
        run.wait_until_gone("Select or deselect all")

    def test_the_wheel_scrolls_and_sets_off_no_command(self):
        run = self.start_loaded()
        line, _ = rows(run)[0]
        run.mouse(WHEEL_DOWN, line, STATION_COLUMN)
        run.wait_for(" 2/")
        run.mouse(WHEEL_DOWN + CTRL, *run.find("Quit"))
        run.wait_for(" 7/")
        run.mouse(driver.WHEEL_UP, *run.find("Xres"))
        run.wait_for("Tres  Cres")

    def test_the_scroll_bar_jumps(self):
        run = self.start_loaded()
        run.click(rows(run)[-2][0], 119)
        run.wait_for_match(r"^...2018 ")

    def test_pop_up_menus(self):
        run = self.start_loaded()
        line, row = rows(run)[0]
        station = row[STATION_COLUMN:STATION_COLUMN + 3]
        run.click(line, 10, RIGHT)
        run.click_on("Select or deselect all")
        count = sum(line.endswith(station) for line in driver.example_lines())
        run.wait_for(f"{count} obs from ({station}) selected")

        run.click(39, 10)
        run.click_on("List one station")
        run.wait_for_match(r"^[^(].*\n\(...\) .*\n\Z")

        run.click(run.find("Incl.")[0], 50, RIGHT)
        run.wait_for("Constraints: (none)")
        run.click_on("Epoch: 20")
        run.wait_for("Enter new epoch")


class PromptBoxTest(driver.TerminalTest):
    def test_buttons_help_and_editing(self):
        run = self.start_loaded()
        run.press("e")
        run.type("1999 1 1")
        run.click_on("[Cancel]")
        run.wait_until_gone("[Cancel]")
        self.assertNotIn("Epoch 1999", run.screen())

        run.press("e")
        run.type("2021 5 6")
        run.press("F1")
        run.wait_for(driver.VIEWER)
        run.press("q")
        line, column = run.find("2021 5 6")
        run.click(line, column + 5)
        run.type("7")
        run.click_on("[OK]")
        run.wait_for_match(r"^Epoch 2021 Jul +6")


if __name__ == "__main__":
    driver.main()
