#!/usr/bin/env python3
"""Sends the real program random keys, answers, mouse events and size changes, and reports each crash,
sanitizer report, leak and hang. Build with `cmake --preset sanitizers` first.

    fuzz/random_keys.py --events 10000 examples/12893.txt OTHER_FILE...

Run number N takes its input file and all its events from the seed N, so `--seed N --events 1` repeats it, as
far as timing allows. Each run is shut into a scratch directory, without a network, because random answers
are also file names. That needs user namespaces. The directory of a failed run is kept.
"""

import argparse
import fcntl
import os
import pty
import random
import select
import shutil
import signal
import string
import struct
import sys
import tempfile
import termios
import time
from pathlib import Path

BUILD = Path(__file__).resolve().parents[1] / "build/sanitizers"
EVENTS_PER_RUN = 1000
PATIENCE_SECONDS = 0.25  # then a key interrupts the computation
HANG_SECONDS = 60        # of processor time in spite of such keys; a first orbit may take IOD_TIMEOUT
ESCAPE_SECONDS = 0.07    # the program waits a little less for the rest of a sequence

JAIL = """cd "$0" && mount --bind -o ro /usr usr && mount --rbind -o ro /proc proc &&
    exec unshare --root=. --wd=/home /zelvanor -z/home/ "$@" 2> errors"""
ENVIRONMENT = {"PATH": "/usr/bin", "LC_ALL": "C.UTF-8", "HOME": "/home", "ASAN_OPTIONS": "handle_abort=1",
               "UBSAN_OPTIONS": "print_stacktrace=1"}
TERMINALS = ["xterm-256color", "tmux-256color", "linux"]
USUAL_SIZE = (40, 120)
OTHER_SIZES = [(24, 80), (10, 40), (70, 250), (3, 12), (1, 1)]

ESCAPE = "\x1b"
HARMLESS_KEY = ESCAPE + "q"
CURSOR_KEYS = [ESCAPE + "[" + end for end in "A B C D H F 2~ 3~ 5~ 6~ 1;2A 1;2B 1;5A 1;5B".split()]
KEYS = [*(character for character in string.printable if character not in "qQ"), "\x7f", "é", "礚",
        *map(chr, range(27)), *(ESCAPE + key for key in string.ascii_lowercase + string.digits + "-"),
        *(f"{ESCAPE}[{code}{shift}~" for code in (11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24)
          for shift in ("", ";2")), *CURSOR_KEYS * 3, *"mx\x7f" * 3]
NUMBERS = "0 1 2 3 5 20 100 .5 .01 1.5 -1 -3.7 1e-9 1e9 1e300 -1e300 1e-300 nan inf 2147483648 2460000.5".split()
ANSWERS = ["", "r", "s", "m", "p", "pg", "K", "now", "+{}", "2020 1 {}", "2008 Oct 7 v={},{},{}", "500", "G96", "Lun",
           "{} {}", "{},{}", "{} {} {}", "{}km", "{}h", "a{}", "Obs", "t input", "g{}", "l{}", "m{}", "t{}", "*{}", "e{}",
           "e={}", "q={},i={}", "A={}", "H={}", "input", "elements.txt", "observe.xml", "%n%s é", "9" * 300,
           *["{}"] * 20]


def random_answer(chance):
    return chance.choice(ANSWERS).format(*chance.choices(NUMBERS, k=3)) + "\r"


def random_mouse_event(chance, size):
    place = f"{chance.randint(1, size[1] + 1)};{chance.randint(1, size[0] + 1)}"
    code = chance.choice([0, 0, 0, 1, 2, 32, 35, 64, 65]) + chance.choice([0, 0, 0, 4, 8, 16])
    press, release = (f"{ESCAPE}[<{code};{place}{end}" for end in "Mm")
    return press if code >= 32 else chance.choice([press, release, *[press + release] * 4, (press + release) * 2])


class Run:
    """The program on a pseudo-terminal."""

    def __init__(self, program, config, input_file, chance):
        self.root = Path(tempfile.mkdtemp(prefix="random-keys-"))
        shutil.copytree(config, self.root / "home")
        shutil.copy(input_file, self.root / "home/input")
        shutil.copy(program, self.root / "zelvanor")
        for name in ("usr", "proc"):
            (self.root / name).mkdir()
        for name in ("lib", "lib64"):
            (self.root / name).symlink_to(f"usr/{name}")
        environment = {**ENVIRONMENT, "TERM": chance.choice(TERMINALS)}
        self.pid, self.terminal = pty.fork()
        if self.pid == 0:
            os.execvpe("unshare", ["unshare", "--map-root-user", "--mount", "--net", "sh", "-c", JAIL,
                                   str(self.root), "input"], environment)
        self.resize(USUAL_SIZE)
        self.events = []
        self.output = b""  # since the last event
        self.in_dialog = False
        self.script = []  # events that are due next

    def resize(self, size):
        self.size = size
        fcntl.ioctl(self.terminal, termios.TIOCSWINSZ, struct.pack("4H", *size, 0, 0))

    def state(self):
        """The kernel's letter for it, and the processor seconds used."""
        fields = Path(f"/proc/{self.pid}/stat").read_text().rpartition(")")[2].split()
        return fields[0], (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def has_ended(self):
        return self.state()[0] == "Z"

    def comes_to_rest(self, seconds):
        """Takes the output until the program sleeps or has ended (true), or the time is over."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if select.select([self.terminal], [], [], 0.001)[0]:
                try:
                    self.output += os.read(self.terminal, 1 << 16)
                    continue
                except OSError:  # closed: the program is ending
                    time.sleep(0.01)
            if self.state()[0] in "SZ":
                return True
        return False

    def send(self, text):
        """False when the program hangs."""
        self.events.append(text)
        self.output = b""
        os.write(self.terminal, text.encode())
        time.sleep(ESCAPE_SECONDS if text == ESCAPE else 0)
        limit = self.state()[1] + HANG_SECONDS
        while not self.comes_to_rest(PATIENCE_SECONDS):
            if self.state()[1] > limit:
                return False
            os.write(self.terminal, HARMLESS_KEY.encode())
        # Menus, the viewer and the object picker hide the cursor.
        hidden, shown = (self.output.rfind(f"{ESCAPE}[?25{end}".encode()) for end in "lh")
        self.in_dialog = hidden > shown if hidden != shown else self.in_dialog
        return True

    def finish(self, hangs):
        """Ends the program, and returns what was wrong with the run."""
        if not hangs:
            os.kill(self.pid, signal.SIGTERM)
            limit = self.state()[1] + HANG_SECONDS
            while not self.has_ended() and not hangs:
                self.comes_to_rest(PATIENCE_SECONDS)
                hangs = self.state()[1] > limit
        if hangs:
            os.kill(self.pid, signal.SIGABRT)  # the sanitizer prints the stack
        status = os.waitstatus_to_exitcode(os.waitpid(self.pid, 0)[1])
        os.close(self.terminal)
        errors = (self.root / "errors").read_text(errors="replace")
        if status == 0 and not errors:
            shutil.rmtree(self.root)
            return ""
        (self.root / "events").write_text("".join(f"{event!r}\n" for event in self.events))
        return f"{'hang' if hangs else f'status {status}'} in {self.root} after {self.events[-6:]}\n{errors[:3000]}"


def next_event(run, chance, setting_keys):
    """Mostly what the screen can use: otherwise few answers would be complete, and few dialogs left."""
    if run.script:
        return run.script.pop(0)
    if b"[Cancel]" in run.output and chance.random() < 0.9:
        return random_answer(chance)
    if b"Esc cancels" in run.output and chance.random() < 0.5:  # the file chooser
        return chance.choice(["input\r", "observe.xml\r"])
    if b"[Cancel]" in run.output or b"Esc cancels" in run.output:  # a line editor keeps all other keys
        run.script = [*chance.choices(KEYS, k=4), random_mouse_event(chance, run.size), "\t", ESCAPE]
        return random_answer(chance).strip()
    if chance.random() < (0.2 if run.in_dialog else 0.0005):
        return chance.choice([ESCAPE, "q", "q", "\r"])
    if run.in_dialog and chance.random() < 0.3:
        return chance.choice([*string.digits, *"mmcnstl"])
    if not run.in_dialog and chance.random() < 0.02:
        run.script = [f"{chance.choice(setting_keys)}={random_answer(chance)}"]
        return ESCAPE + "d"
    if chance.random() < (0.01 if run.size == USUAL_SIZE else 0.05):
        run.resize(chance.choice(OTHER_SIZES) if run.size == USUAL_SIZE else USUAL_SIZE)
    return random_mouse_event(chance, run.size) if chance.random() < 0.3 else chance.choice(KEYS)


def run_once(options, seed):
    """Returns the number of events sent, and what was wrong."""
    chance = random.Random(seed)
    setting_keys = [line.partition("=")[0] for line in (options.config / "environ.def").read_text().splitlines()
                    if line[:1].isalpha()]
    run = Run(options.program, options.config, options.files[seed % len(options.files)], chance)
    while ESCAPE.encode() not in run.output and not run.has_ended():
        run.comes_to_rest(PATIENCE_SECONDS)
    run.comes_to_rest(HANG_SECONDS)  # the first orbit
    responds = True
    while responds and len(run.events) < EVENTS_PER_RUN and not run.has_ended():
        responds = run.send(next_event(run, chance, setting_keys))
    return len(run.events), run.finish(hangs=not responds)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="+", help="observation files, taken in turn")
    parser.add_argument("--events", type=int, default=100_000, help="runs are started until so many were sent")
    parser.add_argument("--seed", type=int, default=0, help="of the first run")
    parser.add_argument("--program", type=Path, default=BUILD / "zelvanor")
    parser.add_argument("--config", type=Path, default=BUILD / "config_template")
    options = parser.parse_args()
    seed, total, failures = options.seed, 0, 0
    while total < options.events:
        sent, problem = run_once(options, seed)
        print(f"seed {seed}: {sent} events, {problem or 'ok'}", flush=True)
        if sent == 0:
            sys.exit("the program did not start")
        seed, total, failures = seed + 1, total + sent, failures + bool(problem)
    print(f"{total} events in {seed - options.seed} runs, {failures} failed")
    sys.exit(failures > 0)


if __name__ == "__main__":
    main()
