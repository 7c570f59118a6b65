"""The pseudo-MPEC as a browser reads it from disk. Needs Chromium, which the "ci" packages bring."""

import contextlib
import html.parser
import os
import shutil
import signal
import subprocess
import tempfile
import unittest
import urllib.parse

import driver

CHROMIUM = shutil.which("chromium")
CHROMIUM_FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync"]
CHROMIUM_TIMEOUT_SECONDS = 30

# Each stays on the page as it stands, as text, wherever it goes: name, headings, stations, comments, links.
NAME = "<script>alert(1)</script> \"><img src=x onerror=alert(1)> &amp; ' --> x"
DESIGNATION = '"><i>&amp;--'
OBSERVERS = "<script>alert(2)</script>, O'Hara &amp; \"><img src=x onerror=alert(2)>"
TELESCOPE = "<b>reflector</b>-->"
STATION = "Z99"
STATION_NAME = "<img src=x onerror=alert(3)>"
HOSTILE_TAGS = {"script", "img", "i"}
HOSTILE_ATTRIBUTES = {"src", "onerror"}


class Document(html.parser.HTMLParser):
    def __init__(self, markup):
        super().__init__()
        self.tags, self.attributes, self.anchors, self.links, self.text = set(), set(), set(), [], ""
        self.feed(markup)
        self.close()

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        for name, value in attrs:
            self.attributes.add(name)
            if name in ("name", "id"):
                self.anchors.add(value)
            elif name == "href":
                self.links.append(value)

    def handle_data(self, data):
        self.text += data


def dump_dom(path):
    """The page's DOM once loaded. A script on the page that opens an alert would keep Chromium waiting."""
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
        command = [CHROMIUM, *CHROMIUM_FLAGS, *sandbox, f"--user-data-dir={profile}", "--dump-dom", path.as_uri()]
        with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              start_new_session=True) as chromium:
            try:
                dom, errors = chromium.communicate(timeout=CHROMIUM_TIMEOUT_SECONDS)
            except subprocess.TimeoutExpired:
                raise AssertionError("Chromium did not finish: does a script on the page wait?") from None
            finally:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(chromium.pid, signal.SIGKILL)  # and the helpers that it started
    if chromium.returncode != 0:
        raise AssertionError(f"Chromium failed with status {chromium.returncode}:\n{errors}")
    return dom


@unittest.skipUnless(CHROMIUM, "chromium is not installed")
class MpecInBrowserTest(driver.TerminalTest):
    def observations(self):
        """The example's, some of them redacted. Those of 703 go to a station in the same place with a hostile
        name, and those of G96 are all fully redacted."""
        lines = []
        for number, line in enumerate(driver.example_lines(40, DESIGNATION)):
            reference = "!!   " if line[77:] == "G96" or number % 5 == 3 else "!    " if number % 5 == 1 else None
            line = line[:72] + reference + line[77:] if reference else line
            lines.append(line[:77] + STATION if line[77:] == "703" else line)
        return lines

    def test_hostile_texts_stay_text_and_redacted_positions_stay_off(self):
        codes = self.directory / "ObsCodes.htm"
        codes.write_text(codes.read_text().replace(
            "I41 !", f"{STATION} !     249.267400    32.417000       2510.0 {STATION_NAME}\nI41 !"))
        lines = self.observations()
        details = [f"COD {code}\nOBS {OBSERVERS}\nTEL {TELESCOPE}" for code in sorted({l[77:] for l in lines})]
        run = self.start(self.write("odd.txt", [f"#fullname {NAME}", *details, *lines]), "PRIVATE_OBS=0",
                         "MPEC=7", "EPHEM_STEPS=2")
        run.wait_for("is not a packed designation")
        run.press("Space")
        run.wait_for(driver.MAIN_DISPLAY)
        run.press("m")
        run.answer("l", "Enter MPC code", STATION)
        run.press("m")
        run.wait_for(driver.VIEWER)
        run.press("q")
        run.wait_until_gone(driver.VIEWER)
        run.quit()

        page = self.directory / "mpec.htm"
        markup = page.read_text()
        document = Document(dump_dom(page))
        self.assertFalse(document.tags & HOSTILE_TAGS)
        self.assertFalse(document.attributes & HOSTILE_ATTRIBUTES)
        words = " ".join(document.text.split())  # the station paragraphs are wrapped
        for text in (f"Pseudo-MPEC for {NAME}", DESIGNATION, OBSERVERS, TELESCOPE, f"({STATION}) {STATION_NAME}"):
            self.assertIn(text, words)
        self.assertEqual(markup.count("<!--"), markup.count("-->"))

        shown = "".join(line for line in lines if line[72] != "!")
        for line in (line for line in lines if line[72] == "!"):
            hidden = [line[32:44], line[44:56]] + ([line[15:32]] if line[73] == "!" else [])
            leaked = [text for text in map(str.strip, hidden) if text not in shown and text in markup]
            self.assertEqual(leaked, [], line)
        self.assertNotIn("stn_G96", document.anchors)

        for link in document.links:
            address = urllib.parse.urlsplit(link)
            if address.scheme:
                continue
            target = self.directory / (address.path or page.name)
            self.assertTrue(target.exists(), link)
            if address.fragment:
                self.assertIn(address.fragment, Document(target.read_text()).anchors, link)


if __name__ == "__main__":
    driver.main()
