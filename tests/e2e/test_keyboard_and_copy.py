"""The real program on a real X server, by keyboard alone: Tab to an entry,
Space picks it, Ctrl+Tab turns the pages, Tab goes through the code box and
out of it, and Ctrl+Shift+C puts the code box's text on the clipboard and in
the X selection, the same text that `quillo --print N` gives."""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop, run  # noqa: E402

BINARY = os.environ.get("QUILLO_BINARY", "build/bin/quillo")


def printed(number):
    """The code of an entry whose text has no final line end, as the code
    box holds it: what --print gives, less the line end it adds."""
    out = subprocess.run([BINARY, "--print", str(number)], capture_output=True, check=True,
                         env={k: v for k, v in os.environ.items() if k != "DISPLAY"}).stdout
    return out.decode("utf-8")[:-1]


class KeyboardAndCopyTest(unittest.TestCase):
    def copied(self, desktop, expected):
        desktop.press("ctrl+shift+c")
        desktop.wait(lambda: desktop.selection() == expected, 5, "the code on the clipboard")
        self.assertEqual(desktop.selection("primary"), expected)

    def test_pick_turn_and_copy(self):
        with Desktop() as desktop:
            quillo = desktop.start(BINARY)
            [window] = desktop.wait_windows(quillo.pid, 1)
            desktop.wait(lambda: run(["xdotool", "getactivewindow"], desktop.env,
                                     check=False).strip() == str(window),
                         5, "the window to have the focus")

            # Nothing to copy yet: the clipboard keeps what it had.
            desktop.press("ctrl+shift+c")
            time.sleep(0.3)
            self.assertEqual(desktop.selection(), "")

            # The tab bar has the focus at first; Tab goes on to entry 1.
            desktop.press("Tab")
            desktop.press("space")
            self.copied(desktop, printed(1))

            # Two pages on, from the tab bar, Tab reaches entry 72.
            desktop.press("ctrl+Tab")
            desktop.press("ctrl+Next")
            desktop.press("Tab")
            desktop.press("space")
            self.copied(desktop, printed(72))

            # Right picks the next entry of the group box.
            desktop.press("Right")
            self.copied(desktop, printed(73))
            quillo.kill()

    def test_tab_passes_through_the_code_box(self):
        with Desktop() as desktop:
            quillo = desktop.start(BINARY, "--no-update-check")
            [window] = desktop.wait_windows(quillo.pid, 1)
            desktop.wait(lambda: run(["xdotool", "getactivewindow"], desktop.env,
                                     check=False).strip() == str(window),
                         5, "the window to have the focus")
            desktop.press("Tab")
            desktop.press("space")
            # On past the two other group boxes into the code box, and out
            # of it: what is typed then never lands in the code.
            for _ in range(5):
                desktop.press("Tab")
            desktop.press("x")
            self.copied(desktop, printed(1))
            quillo.kill()


if __name__ == "__main__":
    unittest.main()
