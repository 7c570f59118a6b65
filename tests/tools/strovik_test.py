"""tools/strovik against a server on the loopback interface."""

import contextlib
import http.server
import io
import json
import os
import pathlib
import runpy
import tempfile
import threading
import unittest

STROVIK = runpy.run_path(str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "strovik"))
LINE = "00433         C2020 01 01.00000 01 00 00.00 +10 00 00.0                      500"
ANSWERS = {  # designation: HTTP status, body
    "433": (200, json.dumps([{"OBS80": LINE}])),
    "empty": (200, json.dumps([{"OBS80": ""}])),
    "absent": (404, "no such object"),
    "broken": (500, "server fault"),
    "garbled": (200, "<html>"),
}


class Service(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/list":
            self.answer(200, "station list")
        elif self.path == "/truncated":
            self.answer(200, "station", missing_bytes=5)
        else:
            query = json.loads(self.rfile.read(int(self.headers["Content-Length"])))
            known_format = query["output_format"] == ["OBS80"]
            self.answer(*ANSWERS[query["desigs"][0] if known_format else "broken"])

    def answer(self, status, body, missing_bytes=0):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body) + missing_bytes))
        self.end_headers()
        self.wfile.write(body.encode())

    def log_message(self, *_):
        pass


class StrovikTest(unittest.TestCase):
    def test_output_is_replaced_only_by_a_complete_answer(self):
        os.environ["no_proxy"] = "127.0.0.1"
        server = http.server.HTTPServer(("127.0.0.1", 0), Service)
        threading.Thread(target=server.serve_forever, args=(0.01,), daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        host = f"http://127.0.0.1:{server.server_port}"
        cases = [
            ("433", 0, LINE + "\n"),
            (host + "/list", 0, "station list"),
            ("empty", 209, "old"),
            ("absent", 209, "old"),
            ("broken", 1, "old"),
            ("garbled", 1, "old"),
            (host + "/truncated", 1, "old"),
        ]
        for wanted, status, content in cases:
            with self.subTest(wanted), tempfile.TemporaryDirectory() as directory:
                output = pathlib.Path(directory, "out.txt")
                output.write_text("old")
                with contextlib.redirect_stderr(io.StringIO()):
                    self.assertEqual(STROVIK["main"]([str(output), wanted], host + "/obs"), status)
                self.assertEqual(output.read_text(), content)
                self.assertEqual(os.listdir(directory), ["out.txt"])


if __name__ == "__main__":
    unittest.main()
