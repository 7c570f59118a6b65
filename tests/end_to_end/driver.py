"""Runs the real program in a real terminal: a tmux server of its own for each run.

    class ExampleTest(driver.TerminalTest):
        def test_full_step(self):
            run = self.start_loaded()            # the example file, on the main display
            run.press("f")                       # tmux key names: "Enter", "C-x", "M-g", "S-F8", "BSpace"
            run.wait_for("Full step taken")
            run.answer("e", "Enter new epoch", "2020 1 1")
            run.quit()
            self.assertIn("2020", self.read("elements.txt"))

Never sleep: wait for what the screen is to show. A box discards the keys that are pending when it closes,
so wait for its effect before the next key; `answer` and `choose` do.
"""

import io
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PROGRAM = os.path.abspath(os.environ.get("ZELVANOR_PROGRAM", ROOT / "build/zelvanor"))
CONFIG_TEMPLATE = Path(os.environ.get("ZELVANOR_CONFIG_TEMPLATE", ROOT / "build/config_template"))
EXAMPLE = ROOT / "examples/12893.txt"
TIMEOUT_SECONDS = float(os.environ.get("ZELVANOR_TEST_TIMEOUT", 60))
TMUX_ENVIRONMENT = {**os.environ, "LC_ALL": "C.UTF-8", "TMUX": ""}
MAIN_DISPLAY = "R1:"
VIEWER = "Cursor keys to move"
EDIT_BOX = "[Cancel]"

LEFT, MIDDLE, RIGHT, MOVE, WHEEL_UP, WHEEL_DOWN = 0, 1, 2, 35, 64, 65
SHIFT, CTRL = 4, 16


def wait_until(condition, describe):
    """Returns the first true value of condition(); fails with describe() when none comes."""
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while not (value := condition()):
        if time.monotonic() > deadline:
            raise AssertionError(describe())
        time.sleep(0.003)
    return value


def example_lines(count=None, designation=None):
    """The last `count` observations of the example, optionally under another designation."""
    lines = [line for line in EXAMPLE.read_text().splitlines() if len(line) == 80 and line[15:19].isdigit()]
    lines = lines[-count:] if count else lines
    return [designation.ljust(12) + line[12:] if designation else line for line in lines]


class Run:
    """One run of the program. Lines and columns count from 0."""

    def __init__(self, directory, arguments, size, term, environment):
        self.directory = Path(tempfile.mkdtemp(prefix="run-", dir=directory))
        variables = {"TERM": term, "DISPLAY": "", "WAYLAND_DISPLAY": "", **environment}
        command = ["env", *(f"{name}={value}" for name, value in variables.items()), PROGRAM, *arguments]
        # The shell outlives a hang-up, and notes the terminal's modes before and after the program.
        script = f"""trap : HUP; run={shlex.quote(str(self.directory))}; stty -g > $run/before
            sh -c 'echo $$ > $0/pid; exec "$@"' $run {shlex.join(map(str, command))} 2> $run/errors
            status=$?; stty -g > $run/after; echo $status > $run/status; exec cat"""
        self.tmux_command = ["tmux", "-u", "-S", str(self.directory / "socket"), "-f", "/dev/null"]
        subprocess.run([*self.tmux_command, "new-session", "-d", "-x", str(size[0]), "-y", str(size[1]),
                        "-c", str(directory), "sh", "-c", script, ";", "set", "status", "off"],
                       check=True, env=TMUX_ENVIRONMENT)
        # One client in control mode serves the whole run: a process for each look would take most of the time.
        self.client = subprocess.Popen([*self.tmux_command, "-C", "attach", "-f", "no-output,ignore-size"],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0, env=TMUX_ENVIRONMENT)
        self.replies = io.TextIOWrapper(io.BufferedReader(self.client.stdout), "utf-8", "replace")
        self.resize(*size)

    def tmux(self, *arguments, check=True):
        """Returns what a tmux command prints. Without `check`, a failure gives the empty text."""
        words = ("'" + word.replace("'", "'\"'\"'") + "'" for word in arguments)
        if self.client.poll() is not None:
            return ""
        self.client.stdin.write((" ".join(words) + "\n").encode())
        begin = next((line for line in self.replies if re.fullmatch(r"%begin \d+ \d+ 1\n", line)), "")
        output = ""
        for line in self.replies:
            if line == begin.replace("%begin", "%end"):
                return output
            if line == begin.replace("%begin", "%error"):
                break
            output += line
        if check:
            raise AssertionError(f"tmux failed: {arguments} {output}")
        return ""

    def close(self):
        """Hangs the terminal up and waits for the program to end."""
        if not self.replies.closed:
            # The server does not end while a client in control mode has something left to read.
            self.client.stdin.close()
            self.replies.read()
            self.replies.close()
            self.client.wait()
            subprocess.run([*self.tmux_command, "kill-server"], check=False, env=TMUX_ENVIRONMENT)
        self.exit_status()

    def _note(self, name):
        path = self.directory / name
        return path.read_text(errors="replace").strip() if path.exists() else ""

    def _report(self, problem):
        return f"{problem}\n{self.screen()}\nexit status: {self._note('status')}\n{self._note('errors')}"

    # Looking

    def screen(self, colors=False):
        return self.tmux("capture-pane", "-p", *(["-e"] if colors else []), check=False)

    def lines(self):
        return self.screen().split("\n")[:-1]

    def cursor_is_hidden(self):
        """As it is in menus, the viewer and the object picker."""
        return self.tmux("display", "-p", "#{cursor_flag}").strip() == "0"

    def find(self, text):
        """The line and column of a text, once it is on the screen."""
        lines = self.wait_for(text).split("\n")
        return next((number, line.index(text)) for number, line in enumerate(lines) if text in line)

    def wait_for_screen(self, condition, description):
        def look():
            ended = not self.is_running()
            screen = self.screen()
            if condition(screen):
                return screen or "\n"
            if ended:
                raise AssertionError(self._report(f"ended while waiting for {description}"))
            return None
        return wait_until(look, lambda: self._report(f"waited in vain for {description}"))

    def wait_for(self, text):
        """Returns the screen that shows the text."""
        return self.wait_for_screen(lambda screen: text in screen, repr(text))

    def wait_for_match(self, pattern):
        """Returns the match of a regular expression, in which ^ and $ stand for the ends of a line."""
        expression = re.compile(pattern, re.MULTILINE)
        return expression.search(self.wait_for_screen(expression.search, repr(pattern)))

    def wait_until_gone(self, text):
        return self.wait_for_screen(lambda screen: text not in screen, f"{text!r} to go")

    # Acting

    def press(self, *keys):
        self.tmux("send-keys", "--", *keys)

    def type(self, text):
        """Sends a text, or any bytes, as they are."""
        data = text.encode() if isinstance(text, str) else text
        if data:
            self.tmux("send-keys", "-H", *(f"{byte:02x}" for byte in data))

    def answer(self, key, question, text):
        """Presses a key, and answers the edit box that it opens."""
        self.press(key)
        self.wait_for(question)
        self.type(text + "\r")
        self.wait_until_gone(question)

    def choose(self, key, menu_text, choice):
        """Presses a key, and another one in the menu that it opens."""
        self.press(key)
        self.wait_for(menu_text)
        self.press(choice)
        self.wait_until_gone(menu_text)

    def mouse(self, code, line, column, released=False):
        self.type(mouse_report(code, line, column, released))

    def click(self, line, column, button=LEFT, times=1):
        self.type((mouse_report(button, line, column) + mouse_report(button, line, column, True)) * times)

    def click_on(self, text, button=LEFT, times=1):
        self.click(*self.find(text), button, times)

    def resize(self, columns, lines):
        self.tmux("resize-window", "-x", str(columns), "-y", str(lines))

    def send_signal(self, number):
        os.kill(int(self._note("pid")), number)

    # Ending

    def is_running(self):
        return not self._note("status")

    def is_idle(self):
        """True when the program does nothing but sleep for a tenth of a second."""
        for _ in range(20):
            status = Path(f"/proc/{self._note('pid')}/status")
            if not status.exists() or "(sleeping)" not in status.read_text():
                return False
            time.sleep(0.005)
        return True

    def exit_status(self):
        return int(wait_until(lambda: self._note("status"), lambda: self._report("the program goes on")))

    def expect_clean_exit(self):
        """Status 0, nothing on the error stream (where sanitizers report), and the terminal as it was."""
        if self.exit_status() != 0 or self._note("errors") or not self.terminal_is_restored():
            raise AssertionError(self._report("no clean exit"))

    def terminal_is_restored(self):
        def modes_are_off():
            return self.tmux("display", "-p", "#{alternate_on}#{mouse_any_flag}").strip() == "00"
        wait_until(modes_are_off, lambda: self._report("the screen or the mouse was not given back"))
        return self._note("before") == self._note("after")

    def quit(self):
        self.press("q")
        self.expect_clean_exit()


def mouse_report(code, line, column, released=False):
    return f"\x1b[<{code};{column + 1};{line + 1}{'m' if released else 'M'}"


class TerminalTest(unittest.TestCase):
    """Each test gets a fresh configuration directory, which is also the program's current directory."""

    def setUp(self):
        self.directory = Path(tempfile.mkdtemp(prefix="zelvanor-")).resolve()
        self.addCleanup(shutil.rmtree, self.directory)
        shutil.copytree(CONFIG_TEMPLATE, self.directory, dirs_exist_ok=True)
        # No test may start a download.
        settings = self.directory / "environ.def"
        settings.write_text(re.sub(r"(?m)^(MPC_GRAB_PROGRAM)=.*", r"\1=false", settings.read_text()))

    def start(self, *arguments, size=(120, 40), term="tmux-256color", environment=None):
        """`size` is columns and lines."""
        run = Run(self.directory, [f"-z{self.directory}/", *arguments], size, term, environment or {})
        self.addCleanup(run.close)
        return run

    def start_loaded(self, file=EXAMPLE, *arguments, **options):
        """Starts on a file of one object and waits for the main display."""
        run = self.start(file, *arguments, **options)
        run.wait_for(MAIN_DISPLAY)
        run.wait_for_match(r"\d+/\d+\s*\Z")  # the counter is the last thing to reach the terminal
        return run

    def run_without_terminal(self, *arguments):
        return subprocess.run([PROGRAM, f"-z{self.directory}/", *map(str, arguments)], cwd=self.directory,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=TIMEOUT_SECONDS, check=False)

    def write(self, name, lines):
        """Writes a file of lines into the directory and returns its name."""
        (self.directory / name).write_text("".join(line + "\n" for line in lines))
        return name

    def read(self, name):
        return (self.directory / name).read_text(errors="replace")

    def setting(self, key):
        """A value of "environ.dat", which the program writes when it ends."""
        return re.search(rf"(?m)^{key}=(.*)$", self.read("environ.dat")).group(1)


SKIPPED = 77  # the status that CTest shows as a skipped test


def main():
    """Runs the script's tests, and tells CTest when all of them were skipped."""
    result = unittest.main(exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(SKIPPED if result.testsRun and len(result.skipped) == result.testsRun else 0)
