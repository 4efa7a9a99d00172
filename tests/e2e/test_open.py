"""quillo --open and the desktop's search, on a desktop of the test's own.
A second `quillo --open 98` hands the entry to the window already open and
ends; alone, it opens the window with the entry picked. The search
provider, started by D-Bus activation on a session bus of the test's own,
opens the window as GNOME Shell's and KRunner's choices ask, and copies
without a window on X11."""

import os
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "desktop_search"))
from desktop import Desktop, run  # noqa: E402
from project import APP_ID  # noqa: E402
from provider import InstalledProvider  # noqa: E402
from session_bus import SessionBus  # noqa: E402

BINARY = os.environ.get("QUILLO_BINARY", "build/bin/quillo")
# Where the screenshot of the window --open 98 opens goes; empty: nowhere.
SCREENSHOT = os.environ.get("QUILLO_OPEN_SCREENSHOT", "")


def printed(number):
    """The entry's code, as --print gives it, without the line ends at its
    end: --print ends with one whether the code box's text does or not."""
    out = subprocess.run([BINARY, "--print", str(number)], capture_output=True, check=True,
                         env={k: v for k, v in os.environ.items() if k != "DISPLAY"}).stdout
    return out.decode("utf-8").rstrip("\n")


def copied(desktop):
    """The clipboard's text, compared as printed() gives it."""
    return desktop.selection().rstrip("\n")


def quillo_windows(desktop):
    """Every Quillo main window on the desktop, whoever shows it."""
    out = run(["xdotool", "search", "--onlyvisible", "--name", "^Quillo"], desktop.env,
              check=False)
    return [int(w) for w in out.split()]


class OpenTest(unittest.TestCase):
    def assert_picked(self, desktop, window, number, screenshot=""):
        """The window has the focus and its code box holds the entry's code:
        Ctrl+Shift+C puts it on the clipboard."""
        desktop.wait(lambda: run(["xdotool", "getactivewindow"], desktop.env,
                                 check=False).strip() == str(window),
                     10, "the window to have the focus")
        if screenshot:
            time.sleep(0.5)
            desktop.screenshot(screenshot)
        expected = printed(number)

        def picked():
            # Pressed again until the window, busy starting, takes the key.
            desktop.press("ctrl+shift+c")
            return copied(desktop) == expected
        desktop.wait(picked, 10, f"entry {number}'s code")

    def test_second_open_goes_to_the_running_window(self):
        with Desktop() as desktop:
            env = dict(desktop.env)
            first = desktop.start(BINARY, "--no-update-check")
            [window] = desktop.wait_windows(first.pid, 1)
            # The window listens once it is drawn; a request before that
            # starts a window of its own, as if none ran.
            runtime = env["XDG_RUNTIME_DIR"]
            desktop.wait(lambda: any(name.startswith(APP_ID) for name in os.listdir(runtime)),
                         10, "the window's request channel")
            started = time.monotonic()
            second = subprocess.run([BINARY, "--open", "98", "--no-update-check"], env=env,
                                    capture_output=True, timeout=30)
            self.assertEqual(second.returncode, 0, second.stderr)
            self.assertLess(time.monotonic() - started, 10)
            self.assertEqual(quillo_windows(desktop), [window])
            self.assert_picked(desktop, window, 98)
            # By caption, with its code copied at once.
            subprocess.run([BINARY, "--open", "调用日历", "--copy"], env=env, check=True,
                           timeout=30)
            desktop.wait(lambda: copied(desktop) == printed(39), 5, "entry 39's code")
            self.assertEqual(quillo_windows(desktop), [window])
            self.assertIsNone(first.poll())

    def test_open_without_a_window(self):
        with Desktop() as desktop:
            quillo = desktop.start(BINARY, "--open", "98", "--no-update-check")
            [window] = desktop.wait_windows(quillo.pid, 1)
            self.assert_picked(desktop, window, 98, SCREENSHOT)

    def test_search_provider_opens_and_copies(self):
        with Desktop() as desktop, SessionBus() as bus, InstalledProvider(bus) as provider:
            bus.env.update(desktop.env, DBUS_SESSION_BUS_ADDRESS=bus.env[
                "DBUS_SESSION_BUS_ADDRESS"])
            # The bus starts the provider with the session's environment.
            subprocess.run(["dbus-update-activation-environment", "DISPLAY", "XDG_RUNTIME_DIR",
                            "PATH", "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"],
                           env=bus.env, check=True, timeout=30)

            # KRunner's copy action: on X11, no window at all.
            code, answer = provider.krunner("Run", "'39'", "'copy'")
            self.assertEqual(code, 0, answer)
            desktop.wait(lambda: copied(desktop) == printed(39), 10, "entry 39's code")
            self.assertEqual(quillo_windows(desktop), [])

            # GNOME Shell's choice: the window opens with the entry, copied.
            code, answer = provider.gnome("ActivateResult", "'98'", "['plph']", "0")
            self.assertEqual(code, 0, answer)
            [window] = desktop.wait(lambda: quillo_windows(desktop) or None, 30, "the window")
            desktop.wait(lambda: copied(desktop) == printed(98), 10, "entry 98's code")

            # "More results": the window's search with the terms; Enter picks
            # the first match.
            code, answer = provider.gnome("LaunchSearch", "['get', 'calendar']", "0")
            self.assertEqual(code, 0, answer)
            time.sleep(1)
            self.assertEqual(quillo_windows(desktop), [window])
            desktop.press("Return")
            self.assert_picked(desktop, window, 39)


if __name__ == "__main__":
    unittest.main()
