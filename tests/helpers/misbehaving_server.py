"""A web server for tests of filters read over HTTP, on 127.0.0.1 only.

Usage: misbehaving_server.py PORT ROOT LOG

Serves the files of ROOT with Range support, as /MODE/NAME. MODE "good"
behaves; the others misbehave on the reads of pages (ranges of 4096 bytes
after the first), so that a filter still opens: "truncate" sends half the
body, "wrong-range" sends the next page's bytes under their own range,
"bad-page" flips a byte, "stall" sends the headers and then nothing, "slow"
sends the headers and the body a second later. Two
modes misbehave on every request: "ignore-range" answers 200 with the
whole file, "missing" 404. Every request's line, with "from PORT" of the
client's end of the connection, and headers go to LOG, and so does
"sent N of M" for a whole-file answer that the client cut off.
"""
import http.server
import os
import re
import sys
import time

PAGE = 4096
PAGE_MODES = {"truncate", "wrong-range", "bad-page", "stall", "slow"}
STALL_SECONDS = 30
SLOW_SECONDS = 1


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def note(self, text):
        with open(self.server.log, "a") as log:
            log.write(text + "\n")

    def do_GET(self):
        self.note(f"{self.requestline} from {self.client_address[1]}")
        for name, value in self.headers.items():
            self.note(f"{name}: {value}")
        parts = self.path.strip("/").split("/", 1)
        mode, name = (parts + [""])[:2]
        path = os.path.join(self.server.root, name)
        if mode == "missing" or not os.path.isfile(path):
            return self.answer(404, b"not found")
        size = os.path.getsize(path)
        if mode == "ignore-range":
            return self.whole_file(path, size)
        match = re.fullmatch(r"bytes=(\d+)-(\d+)", self.headers.get("Range", ""))
        if not match:
            return self.whole_file(path, size)
        first, last = int(match.group(1)), min(int(match.group(2)), size - 1)
        with open(path, "rb") as f:
            f.seek(first)
            body = f.read(last - first + 1)
        page = first > 0 and last - first + 1 == PAGE
        if page and mode in PAGE_MODES:
            if mode in ("stall", "slow"):
                self.partial_headers(first, last, size, len(body))
                self.wfile.flush()
                time.sleep(STALL_SECONDS if mode == "stall" else SLOW_SECONDS)
                if mode == "slow":
                    self.wfile.write(body)
                return
            if mode == "bad-page":
                body = bytes([body[0] ^ 1]) + body[1:]
            if mode == "wrong-range":
                first, last = first + PAGE, last + PAGE
            if mode == "truncate":
                self.partial_headers(first, last, size, len(body))
                self.wfile.write(body[: len(body) // 2])
                self.close_connection = True
                return
        self.send_response(206)
        self.send_header("ETag", '"fixed"')
        self.send_header("Content-Range", f"bytes {first}-{last}/{size}")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def partial_headers(self, first, last, size, length):
        self.send_response(206)
        self.send_header("Content-Range", f"bytes {first}-{last}/{size}")
        self.send_header("Content-Length", str(length))
        self.end_headers()

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def whole_file(self, path, size):
        self.send_response(200)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        sent = 0
        try:
            with open(path, "rb") as f:
                while chunk := f.read(65536):
                    self.wfile.write(chunk)
                    sent += len(chunk)
        except OSError:
            self.note(f"sent {sent} of {size}")
            self.close_connection = True


def main():
    port, root, log = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    server.root, server.log = root, log
    server.daemon_threads = True
    server.serve_forever()


if __name__ == "__main__":
    main()
