"""The real program on a real X server: Ctrl+F, a word from a snippet on the
third page, Enter, and the code box holds that snippet (read back through
Ctrl+Shift+C and the clipboard). The same for what Chinese users type
without switching their input method: pinyin, initials, the two mixed, words
apart. Started with --no-update-check it asks no page and shows no notice,
even where the check would have failed."""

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


def paste(desktop, text):
    """Puts text on the clipboard and pastes it where the focus is."""
    # xclip stays behind to serve the clipboard: no pipes for it to hold.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode("utf-8"),
                   env=desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True, timeout=10)
    desktop.wait(lambda: desktop.selection() == text, 5, "the text on the clipboard")
    desktop.press("ctrl+v")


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

    def test_pinyin_initials_and_words_apart(self):
        # Each query, how it comes into the field, and the entry Enter picks
        # (the first one listed); one after the other picks another entry.
        queries = [
            ("jin yong biao qing", "typed", 80),  # 禁用表情 by its pinyin, syllables apart
            ("pinglunpaihang", "typed", 98),      # 评论排行: 行 read hang, not xing
            ("jybq", "typed", 80),                # by the initials
            ("calendar get", "typed", 39),        # get_calendar in the code, any order
            # Initials, then characters, as an input method hands them over
            # after pinyin typed without it; pasted, since xdotool types no
            # Chinese reliably.
            ("jy表情", "pasted", 80),
            ("fenlei", "typed", 68),  # 分类总数 before the captions with 分类 further in
        ]
        with Desktop() as desktop:
            quillo = desktop.start(BINARY, "--no-update-check")
            [window] = desktop.wait_windows(quillo.pid, 1)
            desktop.wait(lambda: focused(desktop, window), 5, "the window to have the focus")
            for query, how, number in queries:
                with self.subTest(query=query):
                    # The field opens with the last query selected: typing replaces it.
                    desktop.press("ctrl+f")
                    if how == "typed":
                        desktop.type(query)
                    else:
                        paste(desktop, query)
                    desktop.press("Return")
                    desktop.press("ctrl+shift+c")
                    expected = printed(number)
                    desktop.wait(lambda: as_printed(desktop.selection()) == expected, 5,
                                 f"entry {number}'s code on the clipboard after {query!r}")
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
