"""A session bus of the test's own: dbus-daemon with a configuration whose
service folder holds the test's service files, so that a call to the
provider's name starts the program there by D-Bus activation, as GNOME Shell
and KRunner get it started. Calls go through gdbus, with the same methods,
arguments and types the shell and KRunner use.

The daemon runs in a process group of its own with everything the bus
starts; leaving the context (or SIGTERM, SIGINT) kills the group and removes
the folder. Should the test itself be killed, the daemon dies with it
(PR_SET_PDEATHSIG) and a provider left without its bus ends at its idle
time-out."""

import ast
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile

PR_SET_PDEATHSIG = 1


def _die_with_parent():
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _end_on_signals():
    """SIGTERM (ctest's time-out) and SIGINT leave the contexts as an
    exception does, so their clean-up runs."""
    def leave(number, _frame):
        raise SystemExit(128 + number)
    for number in (signal.SIGTERM, signal.SIGINT):
        signal.signal(number, leave)


def parse_gvariant(text):
    """gdbus's answer, in GVariant's text form, as Python values: variants'
    <> and type annotations dropped outside strings."""
    out = []
    i = 0
    quote = None
    while i < len(text):
        c = text[i]
        if quote:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == quote:
                quote = None
        elif c in "'\"":
            quote = c
            out.append(c)
        elif c in "<>":
            pass
        elif c == "@" or text.startswith(("uint32 ", "int32 ", "byte ", "objectpath "), i):
            while text[i] != " ":
                i += 1
        else:
            out.append(c)
        i += 1
    return ast.literal_eval("".join(out))


class SessionBus:
    def __init__(self):
        self.dir = None
        self._daemon = None

    def __enter__(self):
        _end_on_signals()
        self.dir = tempfile.mkdtemp(prefix="quillo-bus-")
        try:
            self.services = os.path.join(self.dir, "services")
            os.mkdir(self.services)
            config = os.path.join(self.dir, "session.conf")
            with open(config, "w", encoding="utf-8") as f:
                f.write(f"""<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={self.dir}</listen>
  <servicedir>{self.services}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""")
            # The bus starts its services with its own environment: no
            # display unless a test sets one (dbus-update-activation-environment).
            quiet = {k: v for k, v in os.environ.items()
                     if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
            self._daemon = subprocess.Popen(
                ["dbus-daemon", "--nofork", "--print-address", "--config-file", config],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                env=quiet, start_new_session=True, preexec_fn=_die_with_parent)
            address = self._daemon.stdout.readline().strip()
            if not address:
                raise RuntimeError("dbus-daemon did not start")
            self.env = dict(quiet, DBUS_SESSION_BUS_ADDRESS=address)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self._daemon:
            try:
                os.killpg(self._daemon.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self._daemon.wait()
            self._daemon.stdout.close()
        shutil.rmtree(self.dir, ignore_errors=True)
        return False

    def add_service(self, name, exec_line):
        """A service file: the bus starts exec_line for name."""
        with open(os.path.join(self.services, name + ".service"), "w", encoding="utf-8") as f:
            f.write(f"[D-BUS Service]\nName={name}\nExec={exec_line}\n")

    def call(self, dest, path, method, *args, timeout=20):
        """gdbus call; (return code, answer parsed or the error's text)."""
        result = subprocess.run(
            ["gdbus", "call", "--session", "--dest", dest, "--object-path", path,
             "--timeout", str(timeout), "--method", method, *args],
            env=self.env, capture_output=True, text=True, timeout=timeout + 10)
        if result.returncode != 0:
            return result.returncode, result.stderr
        return 0, parse_gvariant(result.stdout.strip())

    def owner_pid(self, name):
        code, answer = self.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus.GetConnectionUnixProcessID", name)
        return answer[0] if code == 0 else None
