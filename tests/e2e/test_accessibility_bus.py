"""The real program as a screen reader reads it: over the AT-SPI bus, on a
session bus of the test's own. Labels are called by what they show, the
window's buttons are buttons a user can reach, and after Tab one object
reports the focus, not the tab bar's page beside it."""

import ctypes
import json
import os
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop, wait_for  # noqa: E402
from project import MAKERS_HOST, VERSION  # noqa: E402

BINARY = os.environ.get("QUILLO_BINARY", "build/bin/quillo")
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Debian's Python, which python3-pyatspi installs into, whichever runs the test.
DEBIAN_PYTHON = "/usr/bin/python3"

# Run with the session bus's address; prints the program's tree as JSON.
READER = r"""
import json, sys
import pyatspi

def walk(node, out):
    states = node.getState()
    out.append({
        "role": node.getRoleName(),
        "name": node.name,
        "description": node.description,
        "focused": states.contains(pyatspi.STATE_FOCUSED),
        "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
    })
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, out)

found = []
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == sys.argv[1]:
        walk(app, found)
print(json.dumps(found))
"""


def title_text():
    """The main window's title as the program builds it from the one host."""
    return f"Quillo - Tessaly {MAKERS_HOST} 出品"


def die_with_parent():
    """Ends the process with the test, however the test ends."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    os.setsid()


class AccessibilityBus:
    """A session bus and the AT-SPI bus behind it, each in a process group
    of its own that is ended with it."""

    def __enter__(self):
        self._groups = []
        try:
            bus = self._start(["dbus-daemon", "--session", "--nofork", "--print-address"],
                              dict(os.environ), stdout=subprocess.PIPE)
            self.address = bus.stdout.readline().decode().strip()
            if not self.address:
                raise RuntimeError("the session bus did not start")
            self.env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address)
            self._start([BUS_LAUNCHER, "--launch-immediately"], self.env)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self, command, env, stdout=subprocess.DEVNULL):
        process = subprocess.Popen(command, env=env, stdout=stdout, stderr=subprocess.DEVNULL,
                                   preexec_fn=die_with_parent)
        self._groups.append(process)
        return process

    def __exit__(self, *exc):
        for process in reversed(self._groups):
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
        return False


class AccessibilityBusTest(unittest.TestCase):
    def tree(self, env):
        result = subprocess.run([DEBIAN_PYTHON, "-c", READER, "quillo"], env=env,
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def test_what_a_screen_reader_reads(self):
        with AccessibilityBus() as bus, Desktop() as desktop:
            env = dict(desktop.env, DBUS_SESSION_BUS_ADDRESS=bus.address,
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            quillo = desktop.start(BINARY, "--no-update-check", env=env)
            desktop.wait_windows(quillo.pid, 1)
            nodes = wait_for(lambda: (lambda t: t if any(n["name"] == "代码框" for n in t)
                                      else None)(self.tree(env)), 20, "the program's tree")
            by_name = {n["name"]: n for n in nodes}
            labels = {n["name"]: n["description"] for n in nodes if n["role"] == "label"}

            # Labels are called by what they show; what they are for follows.
            self.assertIn(title_text(), labels)
            self.assertEqual(labels[title_text()], "标题")
            self.assertIn(f"版本：{VERSION}", labels)
            self.assertEqual(labels[f"版本：{VERSION}"], "版本")

            # The code box, and the buttons that do something, reachable.
            self.assertIn("代码框", by_name)
            for name in ("反馈", "最小化", "关闭", "提交更多代码，一起完善Quillo盒子", "加入我们"):
                self.assertTrue(by_name.get(name, {}).get("focusable"), f"{name} cannot be reached")

            # Off the tab bar, exactly one object has the focus: the entry.
            desktop.press("Tab")

            def focused():
                return [(n["role"], n["name"]) for n in self.tree(env) if n["focused"]]
            try:
                wait_for(lambda: len(focused()) == 1, 10, "one focused object")
            except TimeoutError:
                self.fail(f"focused: {focused()}")
            self.assertEqual(focused()[0][0], "radio button")
            quillo.kill()


if __name__ == "__main__":
    unittest.main()
