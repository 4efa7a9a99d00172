"""Stand-ins for the outside services that snippets talk to, on the
namespace's loopback: a mail server that takes every message, and a web
server that answers as Baidu's translation and link submission interfaces
do. The namespace's hosts file sends their host names to 127.0.0.1; each
service records what it was sent, for the probes to look at."""

import hashlib
import http.server
import json
import socketserver
import threading
import urllib.parse

# Host names a snippet's text names, sent to the stand-in web server.
WEB_HOSTS = ("api.fanyi.baidu.com", "data.zz.baidu.com")
# The secret key the test writes into entry 83's placeholder.
TRANSLATION_KEY = "quillo-secret-key"
TRANSLATIONS = {"星期天的早晨": "Sunday morning"}


class _SMTPHandler(socketserver.StreamRequestHandler):
    def reply(self, line):
        self.wfile.write(line.encode() + b"\r\n")

    def handle(self):
        message = {"from": None, "to": [], "auth": False, "data": ""}
        self.reply("220 quillo.test ESMTP")
        while line := self.rfile.readline():
            command = line.decode("utf-8", "replace").strip()
            verb = command.split(" ", 1)[0].upper()
            if verb == "EHLO":
                self.reply("250-quillo.test")
                self.reply("250 AUTH PLAIN LOGIN")
            elif verb == "HELO":
                self.reply("250 quillo.test")
            elif verb == "AUTH":
                if command.upper().startswith("AUTH LOGIN"):
                    self.reply("334 VXNlcm5hbWU6")
                    self.rfile.readline()
                    self.reply("334 UGFzc3dvcmQ6")
                    self.rfile.readline()
                message["auth"] = True
                self.reply("235 accepted")
            elif verb == "MAIL":
                message["from"] = command.split(":", 1)[1].strip()
                self.reply("250 OK")
            elif verb == "RCPT":
                message["to"].append(command.split(":", 1)[1].strip())
                self.reply("250 OK")
            elif verb == "DATA":
                self.reply("354 go on")
                lines = []
                while (data := self.rfile.readline()) not in (b".\r\n", b""):
                    lines.append(data.decode("utf-8", "replace"))
                message["data"] = "".join(lines)
                self.server.messages.append(dict(message))
                self.reply("250 queued")
            elif verb == "QUIT":
                self.reply("221 bye")
                return
            else:  # RSET, NOOP and what else a client may say
                self.reply("250 OK")


class _WebHandler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode("utf-8", "replace")
        host = self.headers.get("Host", "").split(":")[0]
        url = urllib.parse.urlsplit(self.path)
        self.server.requests.append({"host": host, "path": url.path, "query": url.query, "body": body})
        if host == "api.fanyi.baidu.com" and url.path == "/api/trans/vip/translate":
            self.answer(self.translate(urllib.parse.parse_qs(body)))
        elif host == "data.zz.baidu.com" and url.path == "/urls":
            self.answer({"remain": 99, "success": 1})
        else:
            self.send_error(404)

    @staticmethod
    def translate(fields):
        field = {name: values[0] for name, values in fields.items()}
        text = field.get("q", "")
        sign = hashlib.md5((field.get("appid", "") + text + field.get("salt", "") + TRANSLATION_KEY).encode()).hexdigest()
        if field.get("sign") != sign:
            return {"error_code": "54001", "error_msg": "Invalid Sign"}
        if text not in TRANSLATIONS:
            return {"error_code": "52003", "error_msg": "UNAUTHORIZED USER"}
        return {"from": field.get("from"), "to": field.get("to"),
                "trans_result": [{"src": text, "dst": TRANSLATIONS[text]}]}

    def answer(self, value):
        data = json.dumps(value).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


class _Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True


class Services:
    """Both stand-ins, serving on threads for as long as the `with` block."""

    def __enter__(self):
        self.mail = _Server(("127.0.0.1", 0), _SMTPHandler)
        self.mail.messages = []
        self.web = _Server(("127.0.0.1", 80), _WebHandler)
        self.web.requests = []
        for server in (self.mail, self.web):
            threading.Thread(target=server.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exc):
        for server in (self.mail, self.web):
            server.shutdown()
            server.server_close()

    @property
    def smtp_port(self):
        return self.mail.server_address[1]

    @property
    def mail_messages(self):
        return self.mail.messages

    @property
    def web_requests(self):
        return self.web.requests
