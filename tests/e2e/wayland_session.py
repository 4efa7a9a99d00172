"""A Wayland session of the test's own: a headless sway, run as an ordinary
user (uid 65534 when the test runs as root), with the program started in it
as that user.

Everything it starts runs in process groups of its own with a parent-death
signal, and a reaper process (which outlives a killed test) ends those groups
and removes the session's folder whatever way the test ends: a normal end, an
exception, a signal or a time-out's SIGKILL.
"""

import ctypes
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import wait_for  # noqa: E402

USER = 65534
# The session's user runs this one: the test's own may lie where it cannot go.
_PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable
_PR_SET_PDEATHSIG = 1

# Reads lines "group N", "dir PATH" and "xlock N" until its input ends (the
# test is gone, however it ended), then ends the groups and removes the rest.
_REAPER = r"""
import os, shutil, signal, sys
groups, dirs, displays = [], [], []
for line in sys.stdin:
    kind, _, value = line.rstrip("\n").partition(" ")
    {"group": groups, "dir": dirs, "xlock": displays}[kind].append(value)
for group in groups:
    try:
        os.killpg(int(group), signal.SIGKILL)
    except OSError:
        pass
for path in dirs:
    shutil.rmtree(path, ignore_errors=True)
for number in displays:
    lock = f"/tmp/.X{number}-lock"
    try:
        with open(lock) as f:
            pid = int(f.read().strip())
        os.kill(pid, 0)
    except (OSError, ValueError):
        for path in (lock, f"/tmp/.X11-unix/X{number}"):
            try:
                os.unlink(path)
            except OSError:
                pass
"""


# A pointer for the seat: a headless sway has no input device, so its
# clients would get no pointer at all. This client makes a virtual pointer
# (wlr-virtual-pointer, spoken on the socket by hand, as Debian packages no
# tool for it) and moves it as its input says, one command a line:
# "to X Y" (absolute), "by DX DY", "press", "release". It answers each with
# "done" once sway has handled it. (sway's own "seat - cursor" commands move
# the cursor but do not drive a move that sway carries out.)
_VIRTUAL_POINTER = r"""
import os, socket, struct, sys, time

def message(obj, opcode, payload=b""):
    return struct.pack("=II", obj, ((8 + len(payload)) << 16) | opcode) + payload

def string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)

connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
connection.connect(os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"]))
interfaces, buffer, next_id = {}, b"", 3

def sync():
    # wl_display.sync; read until its wl_callback.done.
    global buffer, next_id
    callback, next_id = next_id, next_id + 1
    connection.sendall(message(1, 0, struct.pack("=I", callback)))
    while True:
        while len(buffer) >= 8:
            obj, word = struct.unpack_from("=II", buffer)
            size, opcode = word >> 16, word & 0xffff
            if len(buffer) < size:
                break
            body, buffer = buffer[8:size], buffer[size:]
            if obj == 2 and opcode == 0:  # wl_registry.global
                name, length = struct.unpack_from("=II", body)
                interfaces[body[8:8 + length - 1].decode()] = name
            elif obj == 1 and opcode == 0:  # wl_display.error
                sys.exit("protocol error")
            elif obj == callback:
                return
        chunk = connection.recv(65536)
        if not chunk:
            sys.exit("the compositor went away")
        buffer += chunk

connection.sendall(message(1, 1, struct.pack("=I", 2)))  # wl_display.get_registry
sync()
manager = "zwlr_virtual_pointer_manager_v1"
if manager not in interfaces:
    sys.exit(f"no {manager}")
pointer, manager_id = next_id + 1, next_id
next_id += 2
connection.sendall(
    message(2, 0, struct.pack("=I", interfaces[manager]) + string(manager)
            + struct.pack("=II", 1, manager_id))
    + message(manager_id, 0, struct.pack("=II", 0, pointer)))
sync()
print("done", flush=True)
width, height = int(sys.argv[1]), int(sys.argv[2])
BUTTON_LEFT = 0x110
for line in sys.stdin:
    words = line.split()
    now = int(time.monotonic() * 1000) & 0xffffffff
    if words[0] == "to":
        request = message(pointer, 1, struct.pack("=IIIII", now, int(words[1]), int(words[2]),
                                                  width, height))
    elif words[0] == "by":
        request = message(pointer, 0, struct.pack("=Iii", now, int(words[1]) * 256,
                                                  int(words[2]) * 256))
    else:
        request = message(pointer, 2, struct.pack("=III", now, BUTTON_LEFT,
                                                  1 if words[0] == "press" else 0))
    connection.sendall(request + message(pointer, 4))  # and frame
    sync()
    print("done", flush=True)
"""


def _die_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def _raise_on_signal(signum, _frame):
    raise SystemExit(128 + signum)


def free_x_display():
    """A display number with neither an X socket nor a lock file."""
    for number in range(99, 400):
        if not any(os.path.exists(p) for p in (f"/tmp/.X11-unix/X{number}",
                                               f"/tmp/.X{number}-lock")):
            return number
    raise RuntimeError("no free X display number")


class WaylandSession:
    """Context manager. xwayland: whether sway offers XWayland."""

    def __init__(self, binary, xwayland=False, screen=(1280, 1024)):
        self._binary = binary
        self.xwayland = xwayland
        self.screen = screen
        self._as_root = os.geteuid() == 0
        self._processes = []
        self._reaper = None
        self._x_display = None

    # -- setting up and tearing down --------------------------------------

    def __enter__(self):
        self._previous_handlers = {
            s: signal.signal(s, _raise_on_signal)
            for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)}
        try:
            self._start_reaper()
            self.dir = tempfile.mkdtemp(prefix="quillo-wayland-")
            self._tell_reaper("dir", self.dir)
            os.chmod(self.dir, 0o755)
            self._install_program()
            self._make_user_folders()
            self._start_sway()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        try:
            for process in reversed(self._processes):
                for stream in (process.stdin, process.stdout):
                    if stream:
                        stream.close()
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except OSError:
                    pass
                process.wait()
            if getattr(self, "dir", None):
                shutil.rmtree(self.dir, ignore_errors=True)
        finally:
            if self._reaper:
                # Its input ends: it sweeps up whatever is left.
                self._reaper.stdin.close()
                self._reaper.wait()
            for s, handler in self._previous_handlers.items():
                signal.signal(s, handler)
        return False

    def _start_reaper(self):
        self._reaper = subprocess.Popen(
            [sys.executable, "-c", _REAPER], stdin=subprocess.PIPE, text=True,
            start_new_session=True, stdout=subprocess.DEVNULL)

    def _tell_reaper(self, kind, value):
        self._reaper.stdin.write(f"{kind} {value}\n")
        self._reaper.stdin.flush()

    def _install_program(self):
        """The program and its fetch helper, where the session's user may run
        them: the build folder may lie where that user cannot go (a home
        folder)."""
        source = os.path.dirname(os.path.dirname(os.path.realpath(self._binary)))
        prefix = os.path.join(self.dir, "prefix")
        for relative in ("bin/quillo", "libexec/quillo/quillo-fetch"):
            origin = os.path.join(source, relative)
            if not os.path.exists(origin):
                continue
            target = os.path.join(prefix, relative)
            os.makedirs(os.path.dirname(target), mode=0o755, exist_ok=True)
            shutil.copy2(origin, target)
            os.chmod(target, 0o755)
        self.binary = os.path.join(prefix, "bin", "quillo")
        # A sanitized build's options reach the program, its suppressions
        # copied beside it where the session's user can read them.
        self._sanitizer_env = {}
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            value = os.environ.get(name)
            if not value:
                continue
            options = []
            for option in value.split(":"):
                key, _, path = option.partition("=")
                if key == "suppressions" and path:
                    copy = os.path.join(prefix, f"{name.lower()}.supp")
                    shutil.copy2(path, copy)
                    os.chmod(copy, 0o644)
                    option = f"{key}={copy}"
                options.append(option)
            self._sanitizer_env[name] = ":".join(options)

    def _make_user_folders(self):
        self.runtime = os.path.join(self.dir, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.home = os.path.join(self.dir, "home")
        os.mkdir(self.home, 0o700)
        self.shots = os.path.join(self.dir, "shots")
        os.mkdir(self.shots, 0o700)
        if self._as_root:
            for path in (self.runtime, self.home, self.shots):
                os.chown(path, USER, USER)
            # Xwayland makes the folder of X sockets when it is missing, and
            # would leave it to the ordinary user.
            if self.xwayland and not os.path.isdir("/tmp/.X11-unix"):
                os.mkdir("/tmp/.X11-unix")
                os.chmod("/tmp/.X11-unix", 0o1777)

    def _start_sway(self):
        config = os.path.join(self.dir, "sway.conf")
        width, height = self.screen
        with open(config, "w", encoding="utf-8") as f:
            f.write(f"output HEADLESS-1 resolution {width}x{height} position 0 0\n"
                    f"xwayland {'enable' if self.xwayland else 'disable'}\n"
                    "default_border none\n"
                    "default_floating_border none\n"
                    "focus_follows_mouse no\n")
        os.chmod(config, 0o644)
        self.base_env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "LANG": "C.UTF-8",
            # No session bus for libdbus to launch for XWayland and leave behind.
            "DBUS_SESSION_BUS_ADDRESS": "disabled:",
            **self._sanitizer_env,
        }
        env = dict(self.base_env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                   WLR_RENDERER="pixman")
        self.sway = self._spawn(["sway", "-c", config], env, "sway")
        socket = wait_for(lambda: self._socket(), 20, "sway's Wayland socket")
        ipc = wait_for(lambda: self._socket("sway-ipc."), 20, "sway's IPC socket")
        self.env = dict(self.base_env, WAYLAND_DISPLAY=socket,
                        SWAYSOCK=os.path.join(self.runtime, ipc))
        wait_for(lambda: self._try(["swaymsg", "-t", "get_version"]), 20, "sway's answer")
        self._pointer = self._spawn(
            [_PYTHON, "-c", _VIRTUAL_POINTER, str(width), str(height)], self.env,
            "pointer", stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self._pointer_answer()
        if self.xwayland:
            self._x_display = self._read_x_display()
            self._tell_reaper("xlock", self._x_display)
            self.x_env = dict(self.env, DISPLAY=f":{self._x_display}")

    def _socket(self, prefix="wayland-"):
        try:
            names = os.listdir(self.runtime)
        except OSError:
            return None
        for name in names:
            if name.startswith(prefix) and not name.endswith(".lock"):
                return name
        return None

    def _read_x_display(self):
        """The display number sway gives XWayland, as its own children see it."""
        note = os.path.join(self.shots, "display")
        self.swaymsg(f'exec echo "$DISPLAY" > {note}')
        text = wait_for(lambda: self._read(note), 20, "XWayland's display")
        return int(text.strip().lstrip(":"))

    @staticmethod
    def _read(path):
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
            return text if text.endswith("\n") else None
        except OSError:
            return None

    # -- running as the session's user ------------------------------------

    def _command(self, argv):
        if not self._as_root:
            return argv
        return ["setpriv", f"--reuid={USER}", f"--regid={USER}", "--clear-groups",
                "--pdeathsig", "KILL", "--", *argv]

    def _spawn(self, argv, env, name, stdin=subprocess.DEVNULL, stdout=None):
        log = open(os.path.join(self.dir, f"{name}-{len(self._processes)}.log"), "wb")
        with log:
            process = subprocess.Popen(self._command(argv), env=env, stdout=stdout or log,
                                       stderr=log, stdin=stdin,
                                       start_new_session=True, preexec_fn=_die_with_parent)
        process.log_path = log.name
        self._processes.append(process)
        self._tell_reaper("group", process.pid)
        return process

    def run(self, argv, check=True, env=None, text=True):
        result = subprocess.run(self._command(argv), env=env or self.env, capture_output=True,
                                text=text, timeout=30, preexec_fn=_die_with_parent)
        if check and result.returncode != 0:
            raise RuntimeError(f"{argv[0]} failed: {result.stderr}")
        return result.stdout

    def _try(self, argv):
        try:
            self.run(argv)
            return True
        except (RuntimeError, subprocess.TimeoutExpired):
            return False

    def swaymsg(self, *command):
        return json.loads(self.run(["swaymsg", "--", *command]))

    # -- the program ------------------------------------------------------

    def start(self, *args, env):
        """The program started in the session as its user, with env."""
        return self._spawn([self.binary, *args], env, "quillo")

    @staticmethod
    def output(process):
        with open(process.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def views(self, pid):
        """sway's nodes of the process's windows, the stacking order of its
        floating windows kept (bottom first)."""
        tree = json.loads(self.run(["swaymsg", "-t", "get_tree"]))
        found = []

        def walk(node):
            if node.get("pid") == pid and node.get("type") in ("con", "floating_con"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(tree)
        return found

    def wait_views(self, process, count, timeout=30):
        def ready():
            if process.poll() is not None:
                raise AssertionError(f"the program ended ({process.returncode}):\n"
                                     f"{self.output(process)}")
            views = self.views(process.pid)
            return views if len(views) == count and all(v["visible"] for v in views) else None
        try:
            return wait_for(ready, timeout, f"{count} window(s)")
        except TimeoutError as error:
            raise TimeoutError(f"{error}; output:\n{self.output(process)}") from None

    @staticmethod
    def place(view):
        """(x, y, width, height) of the window's content on the screen."""
        rect, inner = view["rect"], view["window_rect"]
        return (rect["x"] + inner["x"], rect["y"] + inner["y"], inner["width"], inner["height"])

    # -- pointer, keys, screen and clipboard --------------------------------

    def _pointer_answer(self):
        line = self._pointer.stdout.readline()
        if line.strip() != b"done":
            raise RuntimeError(f"the virtual pointer failed: {self.output(self._pointer)}")

    def pointer(self, *command):
        """Moves the pointer ("to", x, y or "by", dx, dy) or presses or
        releases its left button; returns once sway has handled it."""
        self._pointer.stdin.write(" ".join(str(word) for word in command).encode() + b"\n")
        self._pointer.stdin.flush()
        self._pointer_answer()

    def click(self, x, y):
        self.pointer("to", x, y)
        time.sleep(0.2)
        self.pointer("press")
        self.pointer("release")

    def drag(self, start, offset, steps=12, pause=0.06):
        self.pointer("to", *start)
        time.sleep(0.2)
        self.pointer("press")
        time.sleep(0.2)
        done = (0, 0)
        for i in range(1, steps + 1):
            step = (offset[0] * i // steps, offset[1] * i // steps)
            self.pointer("by", step[0] - done[0], step[1] - done[1])
            done = step
            time.sleep(pause)
        time.sleep(0.2)
        self.pointer("release")
        time.sleep(0.3)

    def keys(self, *arguments):
        self.run(["wtype", *arguments])

    def screenshot(self, name):
        """A PNG of the whole screen; its path."""
        path = os.path.join(self.shots, name)
        self.run(["grim", path])
        return path

    def clipboard(self):
        result = subprocess.run(self._command(["wl-paste", "--no-newline"]), env=self.env,
                                capture_output=True, timeout=30, preexec_fn=_die_with_parent)
        return result.stdout.decode("utf-8") if result.returncode == 0 else ""
