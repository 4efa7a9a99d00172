"""The real program on a real X server: Ctrl+F, a word from a snippet on the
third page, Enter, and the code box holds that snippet (read back through
Ctrl+Shift+C and the clipboard). Started with --no-update-check it asks no
page and shows no notice, even where the check would have failed."""

import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop, run  # noqa: E402
from layout import MAIN_CLOSE  # noqa: E402

BINARY = os.environ.get("QUILLO_BINARY", "build/bin/quillo")


def printed(number):
    """The entry's code as --print gives it."""
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    return subprocess.run([BINARY, "--print", str(number)], capture_output=True, check=True,
                          env=env).stdout.decode("utf-8")


def as_printed(text):
    """The code box's text as --print writes it: one line end at the end."""
    return text if text.endswith("\n") else text + "\n"


def focused(desktop, window):
    return run(["xdotool", "getactivewindow"], desktop.env, check=False).strip() == str(window)


class FindTest(unittest.TestCase):
    def test_search_pick_and_copy(self):
        with Desktop() as desktop:
            quillo = desktop.start(BINARY)
            [window] = desktop.wait_windows(quillo.pid, 1)
            desktop.wait(lambda: focused(desktop, window), 5, "the window to have the focus")

            desktop.press("ctrl+f")
            # Entry 98, 评论排行 on the third page, is the one that sorts
            # commenters with array_multisort.
            desktop.type("array_multisort")
            desktop.press("Return")
            desktop.press("ctrl+shift+c")
            expected = printed(98)
            desktop.wait(lambda: as_printed(desktop.selection()) == expected, 5,
                         "entry 98's code on the clipboard")
            quillo.kill()

    def test_no_update_check(self):
        # A page that fails: with the check, the notice would open.
        with Desktop(page=b"", status=500) as desktop:
            quillo = desktop.start(BINARY, "--no-update-check")
            [window] = desktop.wait_windows(quillo.pid, 1)
            time.sleep(1.0)
            self.assertEqual(len(desktop.windows(quillo.pid)), 1, "a notice opened")
            self.assertEqual(desktop.requests, [])
            x, y = desktop.geometry(window)[:2]
            desktop.click(x + MAIN_CLOSE[0], y + MAIN_CLOSE[1])
            self.assertEqual(quillo.wait(timeout=10), 0)


if __name__ == "__main__":
    unittest.main()
