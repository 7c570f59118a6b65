"""Every key of the main display, with every kind of answer: only the quit keys may end the run."""

import itertools
import string
import time
from concurrent.futures import ThreadPoolExecutor

import driver

QUIT_KEYS = {"q", "Q"}
# These open screens that only Esc leaves, and Esc once too often would quit.
SCREEN_KEYS = ["m", "M", "o", "S-F4", "C-o"]
MOUSE_DEBUG_KEY = '"'
KEYS = [key for key in [
    *string.ascii_letters, *string.digits, *string.punctuation, "Space", "ƙ", "礚",
    "Up", "Down", "Left", "Right", "Home", "End", "PPage", "NPage", "BSpace", "DC", "IC", "BTab",
    "S-Up", "S-Down", "C-Up", "C-Down", "M-Up",
    *(f"C-{letter}" for letter in string.ascii_lowercase), "C-Space",
    *(f"M-{character}" for character in string.ascii_lowercase + string.digits + "-"),
    *(f"{shift}F{number}" for shift in ("", "S-") for number in range(1, 13)),
] if key not in {*QUIT_KEYS, *SCREEN_KEYS, MOUSE_DEBUG_KEY}]
ANSWERS = {"cancelled": "\x1b", "empty": "\r", "junk": "%n%s é, -\r", "huge": "9" * 300 + "\r",
           "tiny": "-1e-300\r"}
SIZES = [(80, 24), (40, 10), (250, 70)]
NUMERIC_QUESTIONS = [*((key, "") for key in ["C-f", "M-g", "|", "C-a", "V", "G", "M-j", "C-g", "'", "%"]),
                     ("%", "t"), ("r", "g"), ("r", "l"), ("l", "q=")]
PATIENCE_SECONDS = 0.3


class KeySweepTest(driver.TerminalTest):
    def setUp(self):
        super().setUp()
        self.probe_numbers = itertools.count()
        self.write("short.txt", driver.example_lines(30))

    def probe(self, run):
        """Sends a click far off the screen. Boxes swallow it; the main display echoes it, which tells that
        everything before it has been dealt with."""
        column = next(self.probe_numbers)
        run.mouse(driver.RIGHT, 999, column, released=True)
        return f"x={column} "

    def return_to_main_display(self, run, answer, may_interrupt=True):
        """Answers every question and closes every box. True when there was a question."""
        asked = False
        give_up = time.monotonic() + driver.TIMEOUT_SECONDS
        while time.monotonic() < give_up:
            echo, patience = self.probe(run), time.monotonic() + PATIENCE_SECONDS
            screen = run.wait_for_screen(lambda shown: echo in shown or driver.EDIT_BOX in shown or
                                         run.cursor_is_hidden() or time.monotonic() > patience, echo)
            if echo in screen:
                return asked
            if driver.EDIT_BOX in screen:
                asked = True
                run.type(answer)
                run.wait_until_gone(driver.EDIT_BOX)
            elif may_interrupt:
                run.press("M-q")  # ends a box, the viewer or a computation, and is harmless anywhere else
        self.fail(f"stuck\n{run.screen()}")

    def start_probed(self, size, *arguments):
        run = self.start_loaded("short.txt", *arguments, size=size)
        run.press(MOUSE_DEBUG_KEY)
        return run

    def sweep(self, run):
        for key in SCREEN_KEYS:
            run.press(key)
            run.wait_for_screen(lambda _: run.cursor_is_hidden(), f"the screen of {key}")
            run.press("Escape")
            self.return_to_main_display(run, ANSWERS["cancelled"], may_interrupt=False)
        keys_that_ask = set()
        for key in KEYS:
            for kind, answer in ANSWERS.items():
                run.press(key)
                try:
                    if not self.return_to_main_display(run, answer):
                        break
                except AssertionError as failure:
                    raise AssertionError(f"key {key}, {kind} answer: {failure}") from None
                keys_that_ask.add(key)
        self.assertLessEqual({"e", "%", "M-m"}, keys_that_ask)
        run.quit()

    def test_extreme_values_are_put_to_use(self):
        """In a sweep one answer spoils the orbit for all that follow. Here each key starts from a good fit."""
        for key, prefix in NUMERIC_QUESTIONS:
            with self.subTest(key=key, prefix=prefix):
                run = self.start_probed((80, 24))
                for value in ("1e300", "1e-300"):
                    for next_key in (key, "f"):
                        run.press(next_key)
                        self.return_to_main_display(run, f"{prefix}{value}\r")
                run.quit()
                (self.directory / "environ.dat").unlink()

    def test_at_three_screen_sizes(self):
        runs = [self.start_probed(size, f"-p{number}") for number, size in enumerate(SIZES, 1)]
        with ThreadPoolExecutor() as pool:  # a sweep is mostly waiting
            list(pool.map(self.sweep, runs))


if __name__ == "__main__":
    driver.main()
