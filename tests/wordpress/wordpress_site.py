"""The test's own WordPress: Debian's WordPress copied into a temporary
folder with a configuration of its own, MariaDB started on a Unix socket in
that folder, and PHP's built-in web server on the loopback. It installs the
site without a browser, switches themes, runs PHP against the site and
answers HTTP requests; leaving the `with` block stops everything it started.

Nothing is written outside the folder: Debian's wp-config.php, which reads
/etc/wordpress, is replaced, and the content folder (themes, uploads, the
must-use plugin) is the site's own.

The stack is this system's own Debian packages, or those of another Debian
release in a root folder (debian_root.py): then MariaDB and PHP run chrooted
into it, with the site's folder, /proc and the namespace's hosts file
mounted at the same places inside, so that every path is the same in and
out and the test talks to them over the same loopback.
"""

import contextlib
import hashlib
import http.client
import http.cookies
import json
import os
import pwd
import re
import shutil
import signal
import socket
import subprocess
import time
import urllib.parse
from dataclasses import dataclass
from email.utils import parsedate_to_datetime
from pathlib import Path

PHP_DIR = Path(__file__).with_name("php")
ADMIN = ("admin", "quillo-password")
# The admin screens only serve their full scripts to a browser they know.
USER_AGENT = "Mozilla/5.0 (X11; Linux x86_64; rv:115.0) Gecko/20100101 Firefox/115.0"


@dataclass(frozen=True)
class Stack:
    name: str
    # None: this system's own packages; else the root folder holding them.
    root: Path | None = None
    # Gravatar addresses carry a hash of the e-mail address: WordPress 6.1
    # uses MD5, and 6.8 SHA-256 (WordPress 6.8 changed it for privacy).
    gravatar_hash: str = "md5"
    # Links of the page head that this WordPress no longer prints at all:
    # 6.3 dropped the Windows Live Writer manifest link.
    dropped_head_links: tuple = ()

    def command(self, argv):
        if self.root is None:
            return list(argv)
        return ["chroot", str(self.root), "env", "PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin", *argv]

    def in_folder(self, folder, argv):
        """argv run in folder (chroot itself changes to the root's /)."""
        if self.root is None:
            return list(argv)
        return self.command(["env", f"--chdir={folder}", *argv])

    @property
    def wordpress(self):
        return (self.root or Path("/")) / "usr/share/wordpress"

    def gravatar(self, email):
        return hashlib.new(self.gravatar_hash, email.strip().lower().encode()).hexdigest()


DEBIAN_12 = Stack("Debian 12 (WordPress 6.1, PHP 8.2, MariaDB 10.11)")


def debian_13(root):
    return Stack("Debian 13 (WordPress 6.8, PHP 8.4, MariaDB 11.8)", Path(root), gravatar_hash="sha256",
                 dropped_head_links=("Windows Live Writer link",))


@dataclass
class Response:
    status: int
    headers: list[tuple[str, str]]
    body: str

    def header(self, name):
        name = name.lower()
        return [value for key, value in self.headers if key.lower() == name]


class _HTTP10Connection(http.client.HTTPConnection):
    _http_vsn = 10
    _http_vsn_str = "HTTP/1.0"


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _wait_until(ready, process, what, timeout):
    deadline = time.monotonic() + timeout
    while not ready():
        if process.poll() is not None:
            raise RuntimeError(f"{what} ended with {process.returncode} while starting")
        if time.monotonic() > deadline:
            raise RuntimeError(f"{what} was not ready within {timeout} s")
        time.sleep(0.1)


def _stop(process, timeout=60):
    """Ends a process that this module started, and its own children."""
    if process.poll() is not None:
        return
    os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


class Site:
    def __init__(self, root, stack=DEBIAN_12):
        self.stack = stack
        self.root = Path(root)
        self.docroot = self.root / "site"
        self.themes = self.docroot / "wp-content" / "themes"
        self.uploads = self.docroot / "wp-content" / "uploads"
        self.debug_log = self.root / "debug.log"
        self.mail_log = self.root / "mail.log"
        self.http_log = self.root / "http.log"
        self.socket = self.root / "db-run" / "mysql.sock"
        # PHP's, WordPress's and MariaDB's temporary files.
        self.temp = self.root / "tmp"
        self.scripts = self.root / "php"
        self.port = _free_port()
        self.url = f"http://127.0.0.1:{self.port}"
        self.ids = {}
        self._stack = contextlib.ExitStack()

    # -- start and stop ---------------------------------------------------

    def __enter__(self):
        try:
            if self.stack.root is not None:
                self._enter_root()
            self._copy_wordpress()
            self._start_database()
            self._install()
            self._start_server()
        except BaseException:
            self._stack.close()
            raise
        return self

    def __exit__(self, *exc):
        self._stack.close()

    def _enter_root(self):
        """Mounts what the servers in the root need to see there; the
        mounts live in the test's own mount namespace."""
        root = self.stack.root
        inside = root / str(self.root).lstrip("/")
        inside.mkdir(parents=True, exist_ok=True)
        (root / "etc/hosts").touch()  # a minimal root has none to mount over
        # The namespace's hosts file is a deleted file mounted in place: a copy.
        hosts = self.root / "hosts"
        shutil.copy("/etc/hosts", hosts)
        for mount in (["--bind", str(self.root), str(inside)], ["--bind", str(hosts), str(root / "etc/hosts")],
                      ["-t", "proc", "proc", str(root / "proc")]):
            subprocess.run(["mount", *mount], check=True)
            self._stack.callback(subprocess.run, ["umount", "--lazy", mount[-1]], check=False)

    def _copy_wordpress(self):
        # A copy, not links: PHP resolves links, and WordPress finds its
        # configuration next to the real path of wp-load.php.
        shutil.copytree(self.stack.wordpress, self.docroot, symlinks=True,
                        ignore=shutil.ignore_patterns("wp-content", "wp-config.php", ".htaccess"))
        for folder in ("themes", "plugins", "mu-plugins", "uploads"):
            (self.docroot / "wp-content" / folder).mkdir(parents=True)
        shutil.copy(PHP_DIR / "guard.php", self.docroot / "wp-content" / "mu-plugins")
        # The scripts run inside the site's folder, which a root sees too.
        shutil.copytree(PHP_DIR, self.scripts)
        config = (PHP_DIR / "wp-config.php.in").read_text()
        for key, value in {"@SOCKET@": str(self.socket), "@URL@": self.url, "@TEMP@": str(self.temp),
                           "@DEBUG_LOG@": str(self.debug_log),
                           "@HTTP_LOG@": str(self.http_log)}.items():
            config = config.replace(key, value)
        (self.docroot / "wp-config.php").write_text(config)
        self.debug_log.touch()
        self.mail_log.touch()
        self.http_log.touch()

    def _database_user(self):
        """MariaDB refuses to run as root. As root, the test hands the data
        folder to nobody and lets the server drop to that user; as anyone
        else, it runs as the caller."""
        if os.geteuid() != 0:
            return []
        try:
            nobody = pwd.getpwnam("nobody")
        except KeyError:
            return ["--user=root"]
        with open("/proc/self/uid_map") as mapping:
            # In a user namespace of a non-root caller, nobody is not mapped.
            if not any(int(first) <= nobody.pw_uid < int(first) + int(count)
                       for first, _, count in (line.split() for line in mapping)):
                return ["--user=root"]
        self.root.chmod(0o755)
        (self.root / "db-run").mkdir()
        os.chown(self.root / "db-run", nobody.pw_uid, nobody.pw_gid)
        return ["--user=nobody"]

    def _start_database(self):
        user = self._database_user()
        self.temp.mkdir(parents=True, exist_ok=True)
        self.temp.chmod(0o1777)  # the database server's user writes here too
        small = ["--innodb-log-file-size=8M", "--innodb-buffer-pool-size=32M",
                 "--innodb-doublewrite=0", "--innodb-flush-log-at-trx-commit=0", f"--tmpdir={self.temp}"]
        datadir = self.root / "db"
        installed = subprocess.run(self.stack.command(["mariadb-install-db", "--no-defaults", f"--datadir={datadir}",
                                    "--auth-root-authentication-method=normal", "--skip-test-db",
                                    *user, *small]), capture_output=True, text=True)
        if installed.returncode != 0:
            raise RuntimeError(f"mariadb-install-db failed: {installed.stderr.strip()[-2000:]}")
        server = subprocess.Popen(self.stack.command(
            ["mariadbd", "--no-defaults", f"--datadir={datadir}", f"--socket={self.socket}",
             f"--pid-file={self.root / 'db-run' / 'mysql.pid'}", "--skip-networking",
             f"--log-error={self.root / 'db-run' / 'mariadb.log'}", *user, *small]),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self._stack.callback(_stop, server)
        client = self.stack.command(["mariadb", "--no-defaults", f"--socket={self.socket}", "--user=root"])
        _wait_until(lambda: subprocess.run(client + ["-e", "SELECT 1"], capture_output=True).returncode == 0,
                    server, "MariaDB", 120)
        subprocess.run(client + ["-e", "CREATE DATABASE wordpress"], check=True)

    def _php_settings(self):
        return ["-d", f"error_log={self.debug_log}", "-d", "log_errors=1",
                "-d", "display_errors=0", "-d", "memory_limit=512M",
                "-d", f"sys_temp_dir={self.temp}", "-d", f"upload_tmp_dir={self.temp}",
                # Mail goes into a file in the test's folder.
                "-d", f"sendmail_path=cat >> {self.mail_log}"]

    def _install(self):
        self.php(self.scripts / "install.php")
        self.ids = json.loads(self.php(self.scripts / "content.php"))

    def _start_server(self):
        env = dict(os.environ, PHP_CLI_SERVER_WORKERS="2")
        log = open(self.root / "php-server.log", "w")
        self._stack.callback(log.close)
        server = subprocess.Popen(self.stack.in_folder(self.docroot,
            ["php", *self._php_settings(), "-d", "opcache.enable_cli=1",
             "-d", "opcache.validate_timestamps=1", "-d", "opcache.revalidate_freq=0",
             "-S", f"127.0.0.1:{self.port}", "-t", str(self.docroot)]),
            cwd=self.docroot, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
            start_new_session=True)
        self._stack.callback(_stop, server)

        def answers():
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    return True
            except OSError:
                return False

        _wait_until(answers, server, "PHP's web server", 30)

    # -- using the site ----------------------------------------------------

    def php(self, script, *args, check=True):
        """Runs a PHP script that loads the site (its first argument is the
        site's folder) and returns what it printed."""
        result = subprocess.run(self.stack.in_folder(self.docroot, ["php", *self._php_settings(), str(script),
                                                                    str(self.docroot), *map(str, args)]),
                                cwd=self.docroot, capture_output=True, text=True, timeout=300)
        if check and result.returncode != 0:
            raise RuntimeError(f"{Path(script).name} failed ({result.returncode}): {result.stderr.strip()}")
        return result.stdout

    def activate(self, theme):
        self.php(self.scripts / "activate.php", theme, self.ids["top_menu"])

    @property
    def wordpress_version(self):
        version = (self.docroot / "wp-includes" / "version.php").read_text()
        return re.search(r"\$wp_version = '([^']+)'", version).group(1)

    def log_size(self):
        return self.debug_log.stat().st_size

    def log_since(self, offset):
        with open(self.debug_log, "rb") as log:
            log.seek(offset)
            return log.read().decode("utf-8", "replace")

    def request(self, path, method="GET", form=None, cookies=None, http10=False, headers=None, body=None):
        connection = (_HTTP10Connection if http10 else http.client.HTTPConnection)(
            "127.0.0.1", self.port, timeout=120)
        all_headers = {"User-Agent": USER_AGENT, **(headers or {})}
        if form is not None:
            body = urllib.parse.urlencode(form)
            all_headers["Content-Type"] = "application/x-www-form-urlencoded"
        if cookies:
            all_headers["Cookie"] = "; ".join(f"{name}={value}" for name, value in cookies.items())
        try:
            connection.request(method, path, body, all_headers)
            response = connection.getresponse()
            return Response(response.status, response.getheaders(), response.read().decode("utf-8", "replace"))
        finally:
            connection.close()

    def log_in(self):
        """Logs the administrator in through the log-in form; returns the
        cookies a browser would keep."""
        cookies = {"wordpress_test_cookie": "WP%20Cookie%20check"}
        response = self.request("/wp-login.php", "POST", cookies=cookies, form={
            "log": ADMIN[0], "pwd": ADMIN[1], "wp-submit": "Log In",
            "redirect_to": f"{self.url}/wp-admin/", "testcookie": "1"})
        now = time.time()
        for header in response.header("Set-Cookie"):
            for name, morsel in http.cookies.SimpleCookie(header).items():
                expires = morsel["expires"]
                if expires and parsedate_to_datetime(expires).timestamp() < now:
                    cookies.pop(name, None)
                else:
                    cookies[name] = morsel.value
        if response.status != 302 or not any(name.startswith("wordpress_logged_in_") for name in cookies):
            raise RuntimeError(f"log-in failed with status {response.status}")
        return cookies
