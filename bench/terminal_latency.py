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


def wait_for(terminal, text, since):
    """Seconds from `since` until the program has sent the text."""
    seen = b""
    while text not in seen:
        seen = seen[-len(text):] + os.read(terminal, 65536)
    return time.perf_counter() - since


def drain(terminal, seconds):
    end = time.perf_counter() + seconds
    while select.select([terminal], [], [], max(0, end - time.perf_counter()))[0]:
        os.read(terminal, 65536)


def answer_time(terminal, keys, text=b"\x1b"):
    start = time.perf_counter()
    os.write(terminal, keys)
    return wait_for(terminal, text, start)


def processor_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main(config_dir, observations=ROOT / "examples/12893.txt"):
    start = time.perf_counter()
    pid, terminal = pty.fork()
    if pid == 0:
        termios.tcsetwinsize(0, (40, 120))
        os.environ["TERM"] = "xterm-256color"
        os.execv(ROOT / "build/zelvanor", ["build/zelvanor", str(observations), f"-z{config_dir}"])
    print(f"first screen     {wait_for(terminal, b'R1:', start):8.3f} s")

    times = []
    for _ in range(CURSOR_KEYS):
        drain(terminal, 0.01)
        times.append(answer_time(terminal, b"\x1b[B"))
    print(f"cursor key       {statistics.median(times) * 1000:8.3f} ms (median)")

    before = processor_seconds(pid)
    drain(terminal, IDLE_SECONDS)
    print(f"idle processor   {(processor_seconds(pid) - before) / IDLE_SECONDS * 100:8.3f} %")

    answer_time(terminal, b"z", b"Time span")
    os.write(terminal, b"1500000\r")
    drain(terminal, 1.5)
    print(f"interruption     {answer_time(terminal, b'e', b'[Cancel]'):8.3f} s")
    os.close(terminal)
    os.waitpid(pid, 0)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(*sys.argv[1:])
