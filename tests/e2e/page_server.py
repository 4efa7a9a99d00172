"""The makers' version page, served on 127.0.0.1 for the end-to-end tests
and the benchmark. The program reaches it through the standard proxy
variables (origin), so the makers' host is never looked up.

A PageServer answers every GET with its page (status and body) after delay
seconds, and keeps each request's line and headers in requests.
"""

import http.server
import threading
import time

from project import VERSION

# The version page naming our own version: no notice.
PAGE_OK = f"<html><body><p>版本号:{VERSION}。</p></body></html>".encode("utf-8")


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def do_GET(self):  # noqa: N802 (the base class's naming)
        page = self.server.page
        page.requests.append({"line": self.requestline, "headers": dict(self.headers.items())})
        time.sleep(page.delay)
        status, body = page.answer
        self.send_response(status)
        if body:
            self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class PageServer:
    def __init__(self, body=PAGE_OK, status=200):
        self.answer = (status, body)
        self.delay = 0.0  # seconds to wait before answering
        self.requests = []
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), _Handler)
        self._server.page = self
        self._server.daemon_threads = True
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    @property
    def origin(self):
        return f"http://127.0.0.1:{self._server.server_address[1]}"

    def close(self):
        self._server.shutdown()
        self._server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False
