"""The real program in a real Wayland session: a headless sway, run with the
program as an ordinary user. Natively (QT_QPA_PLATFORM=wayland) its window
shows, its blue panel drags it through the compositor, the copy reaches the
Wayland clipboard and the update notice comes up above the main window. A
DISPLAY naming no X server falls back to Wayland. Through sway's XWayland,
whose window manager ignores a window's own moves, the drag still moves the
window."""

import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from layout import MAIN_CLOSE, MAIN_SIZE, NOTICE_SIZE  # noqa: E402
from page_server import PageServer  # noqa: E402
from project import APP_ID, VERSION  # noqa: E402
from wayland_session import WaylandSession, free_x_display, wait_for  # noqa: E402

BINARY = os.environ.get("QUILLO_BINARY", "build/bin/quillo")
SHOTS = os.environ.get("QUILLO_SHOTS")  # where to keep the screenshots, if anywhere
BRAND_BLUE = (3, 155, 229)
NEWER = f"<html><body><p>版本号:{VERSION}.1。</p></body></html>".encode("utf-8")
# Points inside the main window: on the blue panel left of the title, and
# where a drag takes hold of it.
PANEL_BLUE = (20, 40)
PANEL_GRIP = (100, 25)
NEEDED = ("sway", "grim", "wl-paste", "wtype", "swaymsg")


def printed(number):
    """An entry's code as the code box holds it (--print adds a line end)."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    out = subprocess.run([BINARY, "--print", str(number)], capture_output=True, check=True,
                         env=env).stdout
    return out.decode("utf-8")[:-1]


def pixel(path, x, y):
    out = subprocess.run(["convert", path, "-crop", f"1x1+{x}+{y}", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True, timeout=30).stdout
    return tuple(out[:3])


@unittest.skipIf(any(shutil.which(tool) is None for tool in NEEDED),
                 f"needs {', '.join(NEEDED)} (scripts/setup.sh installs them)")
class WaylandTest(unittest.TestCase):
    def native_env(self, session, **extra):
        return dict(session.env, QT_QPA_PLATFORM="wayland", XDG_SESSION_TYPE="wayland",
                    **extra)

    def keep(self, session, name):
        path = session.screenshot(name)
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            shutil.copy(path, os.path.join(SHOTS, name))
        return path

    def assert_blue_window(self, session, view, name):
        x, y, width, height = session.place(view)
        self.assertEqual((width, height), MAIN_SIZE)
        shot = self.keep(session, name)
        self.assertEqual(pixel(shot, x + PANEL_BLUE[0], y + PANEL_BLUE[1]), BRAND_BLUE,
                         f"the blue panel at {(x, y)}")

    def test_native_window_shows_and_drags(self):
        with WaylandSession(BINARY) as session:
            quillo = session.start("--no-update-check", env=self.native_env(session))
            [view] = session.wait_views(quillo, 1)
            self.assertEqual(view.get("app_id"), APP_ID)
            self.assertEqual(view.get("shell"), "xdg_shell")
            self.assert_blue_window(session, view, "wayland-native.png")

            x, y = session.place(view)[:2]
            session.drag((x + PANEL_GRIP[0], y + PANEL_GRIP[1]), (-120, 80))
            moved = wait_for(lambda: (lambda v: v if session.place(v)[:2] != (x, y) else None)(
                session.views(quillo.pid)[0]), 5, "the window to move")
            new_x, new_y = session.place(moved)[:2]
            # The compositor takes over once the drag distance is passed.
            self.assertAlmostEqual(new_x - x, -120, delta=20)
            self.assertAlmostEqual(new_y - y, 80, delta=20)

            # The pointer over the close button lights it up at once after the
            # compositor's move, and one click closes the window.
            close = (new_x + MAIN_CLOSE[0], new_y + MAIN_CLOSE[1])
            normal = pixel(session.screenshot("before-hover.png"), *close)
            session.pointer("to", *close)
            session.pointer("by", 1, 1)
            wait_for(lambda: pixel(session.screenshot("hover.png"), *close) != normal, 5,
                     "the close button's hover image")
            session.pointer("press")
            session.pointer("release")
            self.assertEqual(quillo.wait(timeout=10), 0, session.output(quillo))

    def test_copy_reaches_the_wayland_clipboard(self):
        with WaylandSession(BINARY) as session:
            quillo = session.start("--no-update-check", env=self.native_env(session))
            session.wait_views(quillo, 1)
            wait_for(lambda: session.views(quillo.pid)[0].get("focused"), 10, "the focus")
            # The tab bar has the focus at first; Tab goes on to entry 1.
            # One virtual keyboard for all: the program first has to take it on.
            session.keys("-s", "500", "-k", "Tab", "-s", "100", "-k", "space", "-s", "100",
                         "-M", "ctrl", "-M", "shift", "-k", "c", "-m", "shift", "-m", "ctrl")
            expected = printed(1)
            wait_for(lambda: session.clipboard() == expected, 10, "the code on the clipboard")

    def test_stale_display_falls_back_to_wayland(self):
        with WaylandSession(BINARY) as session:
            env = dict(session.env, XDG_SESSION_TYPE="wayland",
                       DISPLAY=f":{free_x_display()}")
            quillo = session.start("--no-update-check", env=env)
            [view] = session.wait_views(quillo, 1)
            self.assertEqual(view.get("shell"), "xdg_shell")
            self.assert_blue_window(session, view, "wayland-stale-display.png")

    @unittest.skipIf(os.environ.get("QUILLO_UPDATE_CHECK") == "0",
                     "built without the update check")
    def test_notice_above_the_main_window(self):
        with PageServer(NEWER) as server, WaylandSession(BINARY) as session:
            proxy = {name: server.origin for name in ("http_proxy", "https_proxy")}
            quillo = session.start(env=self.native_env(session, **proxy))
            views = session.wait_views(quillo, 2)
            sizes = [tuple(session.place(v)[2:]) for v in views]
            self.assertEqual(sorted(sizes), sorted([MAIN_SIZE, NOTICE_SIZE]))
            # Floating windows in sway's tree: bottom first.
            self.assertEqual(sizes[-1], NOTICE_SIZE, "the notice on top")
            notice = views[-1]
            self.assertTrue(notice.get("focused"), "the notice has the focus")
            # Its header's left half is brand blue, where the main window
            # below shows its white page.
            x, y = session.place(notice)[:2]
            wait_for(lambda: pixel(self.keep(session, "wayland-notice.png"), x + 20, y + 12)
                     == BRAND_BLUE, 10, "the notice's header on the screen")

    def test_drag_through_xwayland(self):
        with WaylandSession(BINARY, xwayland=True) as session:
            # The program's own choice: XWayland, as DISPLAY is there.
            env = dict(session.x_env, XDG_SESSION_TYPE="wayland")
            quillo = session.start("--no-update-check", env=env)
            [view] = session.wait_views(quillo, 1)
            self.assertEqual(view.get("shell"), "xwayland")
            self.assert_blue_window(session, view, "xwayland.png")

            x, y = session.place(view)[:2]
            session.drag((x + PANEL_GRIP[0], y + PANEL_GRIP[1]), (-200, 120), steps=20)
            moved = wait_for(lambda: (lambda v: v if session.place(v)[:2] != (x, y) else None)(
                session.views(quillo.pid)[0]), 5, "the window to move")
            new_x, new_y = session.place(moved)[:2]
            # The window manager takes the drag over part of the way along.
            self.assertLess(new_x - x, -40)
            self.assertGreater(new_y - y, 20)


if __name__ == "__main__":
    unittest.main()
