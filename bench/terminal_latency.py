#!/usr/bin/env python3
"""How quickly the real program answers, measured on a bare pseudo-terminal.

usage: bench/terminal_latency.py CONFIG_DIR [OBSERVATION_FILE]
"""

import os
import pty
import select
import statistics
import sys
import termios
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
CURSOR_KEYS = 200
IDLE_SECONDS = 5
HARMLESS_KEY = b"\x1bq"


class Program:
    def __init__(self, arguments):
        self.pid, self.terminal = pty.fork()
        if self.pid == 0:
            termios.tcsetwinsize(0, (40, 120))
            os.environ["TERM"] = "xterm-256color"
            os.execv(ROOT / "build/zelvanor", ["build/zelvanor", *arguments])

    def status_fields(self):
        return Path(f"/proc/{self.pid}/stat").read_text().rsplit(")", 1)[1].split()

    def processor_seconds(self):
        return sum(map(int, self.status_fields()[11:13])) / os.sysconf("SC_CLK_TCK")

    def read(self, seconds):
        return os.read(self.terminal, 65536) if select.select([self.terminal], [], [], seconds)[0] else b""

    def close_box(self):
        """A program that sleeps when it should be computing is showing a message."""
        if self.status_fields()[0] == "S":
            os.write(self.terminal, HARMLESS_KEY)

    def seconds_to_show(self, text, keys=b"", close_boxes=False):
        start, seen = time.perf_counter(), b""
        os.write(self.terminal, keys)
        while text not in seen:
            output = self.read(0.02)
            seen = seen[-len(text):] + output
            if close_boxes and not output:
                self.close_box()
        return time.perf_counter() - start

    def drain(self, seconds):
        end = time.perf_counter() + seconds
        while (left := end - time.perf_counter()) > 0:
            self.read(left)


def main(config_dir, observations=ROOT / "examples/12893.txt"):
    program = Program([str(observations), f"-z{config_dir}"])
    seconds = program.seconds_to_show(b"R1:", close_boxes=True)
    print(f"first screen     {seconds:8.3f} s, {program.processor_seconds():.2f} s of processor time")

    times = []
    for _ in range(CURSOR_KEYS):
        program.drain(0.01)
        times.append(program.seconds_to_show(b"\x1b", keys=b"\x1b[B"))
    print(f"cursor key       {statistics.median(times) * 1000:8.3f} ms (median)")

    before = program.processor_seconds()
    program.drain(IDLE_SECONDS)
    print(f"idle processor   {(program.processor_seconds() - before) / IDLE_SECONDS * 100:8.3f} %")

    # An integration over thousands of years.
    program.seconds_to_show(b"Time span", keys=b"z")
    os.write(program.terminal, b"1500000\r")
    for _ in range(15):
        program.drain(0.1)
        program.close_box()
    print(f"interruption     {program.seconds_to_show(b'finish', keys=HARMLESS_KEY):8.3f} s")
    os.close(program.terminal)
    os.waitpid(program.pid, 0)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(*sys.argv[1:])
