"""Taps never move the window. A tap is a press and a release at one point,
as a touchpad gives it, or a pixel or two apart; single and double, on every
kind of control that lies on the blue panel, and in the sequences that once
moved the window by the distance between two taps. Only a drag from a blue
area moves it."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402
from layout import MAIN_FEEDBACK  # noqa: E402

BINARY = os.environ.get("QUILLO_BINARY", "build/bin/quillo")

# Points inside the main window. The minimize and close buttons are left
# out: a tap on them does what it should, and the window goes.
PANEL = (600, 650)
TITLE_BAR = (500, 25)
TITLE_TEXT = (100, 25)
VERSION_TEXT = (30, 640)
SEPARATOR = (716, 25)
SUBMIT_CODE = (372, 644)
LINK = (730, 641)
TAB_HEADERS = (400, 70)
CATALOGUE = (400, 300)
CODE_BOX = (400, 530)
EVERY_KIND = {
    "panel": PANEL, "title bar": TITLE_BAR, "title text": TITLE_TEXT,
    "version text": VERSION_TEXT, "separator": SEPARATOR, "feedback": MAIN_FEEDBACK,
    "submit code": SUBMIT_CODE, "link": LINK, "tab headers": TAB_HEADERS,
    "catalogue": CATALOGUE, "code box": CODE_BOX,
}


class TapsTest(unittest.TestCase):
    def tap(self, desktop, at, point, times=1, jitter=(0, 0)):
        # One xdotool run: the release follows the press as closely as a
        # touchpad's does, before the window manager could take the pointer.
        # With jitter, the pointer wanders that far between press and release.
        x, y = at[0] + point[0], at[1] + point[1]
        command = ["xdotool", "mousemove", "--sync", str(x), str(y)]
        press = ["mousedown", "1"]
        if jitter != (0, 0):
            press += ["mousemove", "--sync", str(x + jitter[0]), str(y + jitter[1])]
        desktop.run_x(command + (press + ["mouseup", "1"]) * times)
        time.sleep(0.3)

    def test_taps_move_nothing(self):
        with Desktop() as desktop:
            quillo = desktop.start(BINARY, "--no-update-check")
            [window] = desktop.wait_windows(quillo.pid, 1)
            at = desktop.geometry(window)[:2]

            for times in (1, 2):
                for name, point in EVERY_KIND.items():
                    self.tap(desktop, at, point, times)
                    self.assertEqual(desktop.geometry(window)[:2], at, f"{times} x {name}")

            for _ in range(3):
                self.tap(desktop, at, VERSION_TEXT)
                self.tap(desktop, at, TITLE_BAR, 2)
                self.assertEqual(desktop.geometry(window)[:2], at, "version text, title bar")
                self.tap(desktop, at, TITLE_TEXT)
                self.tap(desktop, at, PANEL)
                self.assertEqual(desktop.geometry(window)[:2], at, "title text, footer")

            # A finger's wander of a pixel or two, well short of the drag
            # distance (10 px), is still a tap, on a blue area above all.
            for jitter in ((1, 0), (1, 1), (0, -2)):
                for name in ("panel", "title bar", "version text"):
                    self.tap(desktop, at, EVERY_KIND[name], 1, jitter)
                    self.assertEqual(desktop.geometry(window)[:2], at, f"{name}, {jitter}")

            # Nothing is left waiting for a drag: the pointer goes elsewhere
            # and a drag from the panel moves the window by its own length.
            self.tap(desktop, at, CODE_BOX)
            self.assertEqual(desktop.geometry(window)[:2], at, "after the sequences")
            desktop.drag((at[0] + PANEL[0], at[1] + PANEL[1]),
                         (at[0] + PANEL[0] - 50, at[1] + PANEL[1] - 40))
            desktop.wait(lambda: desktop.geometry(window)[:2] == (at[0] - 50, at[1] - 40),
                         5, "the window dragged from the panel")
            quillo.kill()


if __name__ == "__main__":
    unittest.main()
