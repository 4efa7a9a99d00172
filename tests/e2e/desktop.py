"""A desktop of the test's own for end-to-end tests of the real program.

Desktop starts Xvfb on a free display with openbox as window manager (or
none, a bare X server), the version page's server (page_server.py) as the
proxy for the program's requests, and a fake xdg-open on PATH that records the addresses handed to
the desktop. It also drives the pointer and reads window state with xdotool
and xprop.
"""

import os
import shutil
import subprocess
import tempfile
import time

from page_server import PAGE_OK, PageServer


def run(command, env, check=True, text=True):
    """An X tool's output; raises when it fails and check is set."""
    result = subprocess.run(command, env=env, capture_output=True, text=text, timeout=30)
    if check and result.returncode != 0:
        raise RuntimeError(f"{command[0]} failed: {result.stderr.strip()}")
    return result.stdout


def wait_for(condition, timeout, what, step=0.05):
    """condition()'s first true value, looked for every step seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(step)


class Desktop:
    """Context manager; see the module's description."""

    def __init__(self, page=PAGE_OK, status=200, screen=(1280, 1024), window_manager=True):
        self._page = (page, status)
        self.window_manager = window_manager
        self.screen = screen
        self._processes = []
        self._server = None

    @property
    def requests(self):
        """The version page's requests so far: each its line and headers."""
        return self._server.requests

    @property
    def delay(self):
        """Seconds the version page's server waits before it answers."""
        return self._server.delay

    @delay.setter
    def delay(self, seconds):
        self._server.delay = seconds

    # -- setting up and tearing down --------------------------------------

    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="quillo-e2e-")
        try:
            self._start_x()
            self._start_server()
            self._fake_xdg_open()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.kill()
            process.wait()
        if self._server:
            self._server.close()
        shutil.rmtree(self.dir, ignore_errors=True)
        return False

    def _start_x(self):
        read_fd, write_fd = os.pipe()
        width, height = self.screen
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        )
        self._processes.append(xvfb)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        runtime = os.path.join(self.dir, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"):
            self.env.pop(name, None)
        # No session bus unless a test starts one: neither the user's own,
        # nor one that libdbus would launch for the display and leave behind.
        self.env.update(DISPLAY=self.display, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8",
                        DBUS_SESSION_BUS_ADDRESS="disabled:")
        if not self.window_manager:
            return
        wm = subprocess.Popen(["openbox"], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._processes.append(wm)
        self._wait(lambda: "window id" in self._run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False), 10, "openbox")

    def _start_server(self):
        self._server = PageServer(*self._page)
        proxy = self._server.origin
        for name in ("http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"):
            self.env[name] = proxy
        for name in ("no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY"):
            self.env.pop(name, None)

    def _fake_xdg_open(self):
        bin_dir = os.path.join(self.dir, "bin")
        os.mkdir(bin_dir)
        self._opened_log = os.path.join(self.dir, "opened")
        script = os.path.join(bin_dir, "xdg-open")
        with open(script, "w", encoding="utf-8") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{self._opened_log}"\n')
        os.chmod(script, 0o755)
        self.env["PATH"] = bin_dir + os.pathsep + self.env.get("PATH", "")

    # -- the program ------------------------------------------------------

    def start(self, binary, *args, env=None, stderr_closed=False):
        """The program started on this desktop; with stderr_closed, with its
        standard error closed (as `2>&-` does)."""
        # Into a file: a pipe nobody reads would stop the program once full.
        log = open(os.path.join(self.dir, f"output-{len(self._processes)}"), "wb")
        with log:
            process = subprocess.Popen(
                [binary, *args], env=env or self.env, stdout=log, stderr=subprocess.STDOUT,
                preexec_fn=(lambda: os.close(2)) if stderr_closed else None)
        process.log_path = log.name
        self._processes.append(process)
        return process

    @staticmethod
    def output(process):
        """What the program has written to its standard output and error."""
        with open(process.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def state(self, process):
        """The program's state in words, for a failure's message."""
        code = process.poll()
        mapped = []
        for window in self.mapped(process.pid):
            try:
                mapped.append(self.geometry(window))
            except RuntimeError:
                mapped.append((window, "gone"))
        return (f"exit status {code}; " if code is not None else "running; ") + \
            f"mapped {mapped}; output:\n{self.output(process)[-4000:]}"

    def opened(self):
        """Addresses handed to xdg-open so far."""
        try:
            with open(self._opened_log, encoding="utf-8") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    # -- windows and pointer ----------------------------------------------

    def windows(self, pid):
        """Visible top-level windows of the process, bottom first."""
        ids = self._run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                        check=False).split()
        mine = {int(i) for i in ids}
        return [w for w in self.stacking() if w in mine]

    def wait_windows(self, pid, count, timeout=20):
        about = next((p for p in self._processes if p.pid == pid), None)
        return self._wait(lambda: (lambda w: w if len(w) == count else None)(
            self.windows(pid)), timeout, f"{count} window(s) of {pid}", about)

    def stacking(self):
        out = self._run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], check=False)
        if "#" not in out:
            return []
        return [int(x.strip(), 16) for x in out.split("#", 1)[1].split(",") if x.strip()]

    def geometry(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        out = self._run(["xwininfo", "-id", str(window)])
        values = {}
        for line in out.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def title(self, window):
        return self._run(["xdotool", "getwindowname", str(window)]).strip()

    def property(self, window, name):
        return self._run(["xprop", "-id", str(window), name], check=False)

    def click(self, x, y):
        self._run(["xdotool", "mousemove", "--sync", str(x), str(y)])
        time.sleep(0.15)
        self._run(["xdotool", "click", "1"])

    def drag(self, start, end, steps=10):
        self._run(["xdotool", "mousemove", "--sync", str(start[0]), str(start[1])])
        time.sleep(0.15)
        self._run(["xdotool", "mousedown", "1"])
        time.sleep(0.15)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self._run(["xdotool", "mousemove", str(x), str(y)])
            time.sleep(0.03)
        time.sleep(0.15)
        self._run(["xdotool", "mouseup", "1"])
        time.sleep(0.3)

    def run_x(self, command):
        """An X tool run on this desktop; its output."""
        return self._run(command)

    def key(self, window, key):
        self._run(["xdotool", "key", "--window", str(window), key])

    def press(self, key):
        """Types a key into the window that has the focus, as the keyboard
        does (the window may be gone before the key is released)."""
        self._run(["xdotool", "key", key])

    def selection(self, which="clipboard"):
        """The text on the clipboard or in the X selection ("primary"), byte
        for byte as UTF-8 (its line ends as they are: CR LF stays CR LF);
        empty when no program holds it."""
        result = subprocess.run(
            ["xclip", "-o", "-selection", which, "-target", "UTF8_STRING"],
            env=self.env, capture_output=True, timeout=30)
        return result.stdout.decode("utf-8") if result.returncode == 0 else ""

    def type(self, text):
        """Types text into the window that has the focus."""
        self._run(["xdotool", "type", "--delay", "20", text])

    def mapped(self, pid):
        """Top-level windows of the process that are mapped, in no order;
        with or without a window manager."""
        ids = self._run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                        check=False).split()
        return [int(i) for i in ids]

    def pixel(self, x, y):
        """(red, green, blue) of one screen pixel."""
        out = self._run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8",
                         "rgb:-"], text=False)
        return tuple(out[:3])

    def screenshot(self, path):
        self._run(["import", "-window", "root", path])

    # -- plumbing ---------------------------------------------------------

    def _run(self, command, check=True, text=True):
        return run(command, self.env, check, text)

    def _wait(self, condition, timeout, what, about=None):
        """condition()'s first true value; on a timeout, with the state of
        the program `about` when given."""
        try:
            return wait_for(condition, timeout, what, step=0.1)
        except TimeoutError as error:
            if about is None:
                raise
            raise TimeoutError(f"{error}: {self.state(about)}") from None

    wait = _wait
