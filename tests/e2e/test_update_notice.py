"""The update notice of the real program on a real X server. The version
check reaches the test's own server as its proxy. When the page's version
differs, the notice appears, always on top, above the main window; its
button hands the product page to the desktop; the program ends with 0 only
when both windows are gone, in either order."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402
from layout import MAIN_CLOSE, MAIN_SIZE, NOTICE_CLOSE, NOTICE_SIZE  # noqa: E402
from layout import NOTICE_UPDATE, centred  # noqa: E402
from project import PRODUCT_PAGE, VERSION  # noqa: E402

BINARY = os.environ.get("QUILLO_BINARY", "build/bin/quillo")
NEWER = f"<html><body><p>版本号:{VERSION}.1。</p></body></html>".encode("utf-8")
SCREEN = (1280, 1024)
BRAND_BLUE = (3, 155, 229)
NOTICE_AT = centred(NOTICE_SIZE, SCREEN)
MAIN_AT = centred(MAIN_SIZE, SCREEN)


def on_screen(window_at, point):
    return (window_at[0] + point[0], window_at[1] + point[1])


# Points on the screen.
UPDATE_BUTTON = on_screen(NOTICE_AT, NOTICE_UPDATE)
NOTICE_CLOSE_ON_SCREEN = on_screen(NOTICE_AT, NOTICE_CLOSE)
NOTICE_BLANK = on_screen(NOTICE_AT, (200, 60))
MAIN_CLOSE_ON_SCREEN = on_screen(MAIN_AT, MAIN_CLOSE)
MAIN_CODE_BOX = on_screen(MAIN_AT, (100, 600))


class UpdateNoticeTest(unittest.TestCase):
    def start_with_notice(self, desktop):
        quillo = desktop.start(BINARY)
        windows = desktop.wait_windows(quillo.pid, 2)
        sizes = [desktop.geometry(w)[2:] for w in windows]
        self.assertEqual(sizes, [MAIN_SIZE, NOTICE_SIZE], "notice above the main window")
        return quillo, windows[0], windows[1]

    def assert_still_running(self, desktop, quillo, count):
        time.sleep(1.0)
        self.assertIsNone(quillo.poll(), "the program ended with a window left")
        self.assertEqual(len(desktop.windows(quillo.pid)), count)

    def test_notice_settings_and_update_button(self):
        with Desktop(page=NEWER, screen=SCREEN) as desktop:
            quillo, main, notice = self.start_with_notice(desktop)

            self.assertEqual(len(desktop.requests), 1)
            request = desktop.requests[0]
            self.assertEqual(request["line"], f"GET {PRODUCT_PAGE} HTTP/1.0")
            headers = {k.lower(): v for k, v in request["headers"].items()}
            self.assertEqual(headers["user-agent"],
                             "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)")
            self.assertEqual(headers["accept"], "*/*")
            self.assertEqual(headers["pragma"], "no-cache")
            self.assertEqual(headers["cache-control"], "no-cache")
            self.assertNotIn("referer", headers)
            self.assertNotIn("cookie", headers)

            self.assertEqual(desktop.geometry(notice), (*NOTICE_AT, *NOTICE_SIZE))
            self.assertEqual(desktop.title(notice), "")
            self.assertIn("_NET_WM_STATE_ABOVE", desktop.property(notice, "_NET_WM_STATE"))
            self.assertNotIn("SKIP_TASKBAR", desktop.property(notice, "_NET_WM_STATE"))
            self.assertIn("not found", desktop.property(notice, "WM_TRANSIENT_FOR"))
            self.assertIn("_NET_WM_WINDOW_TYPE_NORMAL",
                          desktop.property(notice, "_NET_WM_WINDOW_TYPE"))
            # The window manager will not move it, and its panel is no drag
            # surface either.
            actions = desktop.property(notice, "_NET_WM_ALLOWED_ACTIONS")
            self.assertIn("_NET_WM_ACTION_CLOSE", actions)
            self.assertNotIn("_NET_WM_ACTION_MOVE", actions)
            desktop.drag(NOTICE_BLANK, (NOTICE_BLANK[0] + 60, NOTICE_BLANK[1] + 40))
            self.assertEqual(desktop.geometry(notice)[:2], NOTICE_AT)

            # Working in the main window leaves the notice above it.
            desktop.click(*MAIN_CODE_BOX)
            time.sleep(0.5)
            self.assertEqual(desktop.windows(quillo.pid), [main, notice])

            desktop.click(*UPDATE_BUTTON)
            desktop.wait(lambda: desktop.windows(quillo.pid) == [main], 10, "the notice to go")
            self.assertEqual(desktop.opened(), [PRODUCT_PAGE])
            self.assert_still_running(desktop, quillo, 1)

            desktop.click(*MAIN_CLOSE_ON_SCREEN)
            self.assertEqual(quillo.wait(timeout=10), 0)
            self.assertEqual(desktop.opened(), [PRODUCT_PAGE])

    def test_main_window_closed_first(self):
        with Desktop(page=NEWER, screen=SCREEN) as desktop:
            quillo, main, notice = self.start_with_notice(desktop)
            desktop.click(*MAIN_CLOSE_ON_SCREEN)
            desktop.wait(lambda: desktop.windows(quillo.pid) == [notice], 10,
                         "the main window to go")
            self.assert_still_running(desktop, quillo, 1)

            desktop.click(*NOTICE_BLANK)  # the focus, for the key
            time.sleep(0.3)
            desktop.press("Escape")
            self.assertEqual(quillo.wait(timeout=10), 0)
            self.assertEqual(desktop.opened(), [])

    def test_notice_closed_first(self):
        with Desktop(page=NEWER, screen=SCREEN) as desktop:
            quillo, main, notice = self.start_with_notice(desktop)
            desktop.click(*NOTICE_CLOSE_ON_SCREEN)
            desktop.wait(lambda: desktop.windows(quillo.pid) == [main], 10, "the notice to go")
            self.assert_still_running(desktop, quillo, 1)

            desktop.click(*MAIN_CLOSE_ON_SCREEN)
            self.assertEqual(quillo.wait(timeout=10), 0)
            self.assertEqual(desktop.opened(), [])

    def test_no_window_before_the_check_ends(self):
        with Desktop(page=NEWER, screen=SCREEN) as desktop:
            desktop.delay = 4.0
            quillo = desktop.start(BINARY)
            desktop.wait(lambda: desktop.requests, 10, "the version page's request")
            time.sleep(2.0)
            self.assertIsNone(quillo.poll())
            self.assertEqual(desktop.windows(quillo.pid), [])
            self.assertEqual(len(desktop.wait_windows(quillo.pid, 2)), 2)
            quillo.kill()

    def test_notice_above_without_window_manager(self):
        # A bare X server keeps nothing on top: the notice, mapped before the
        # main window, must still be raised above it.
        with Desktop(page=b"", status=502, screen=SCREEN, window_manager=False) as desktop:
            # Off both windows: no hover, no tooltip over the notice.
            desktop.run_x(["xdotool", "mousemove", "--sync", "0", "0"])
            quillo = desktop.start(BINARY)

            def both_mapped():
                sizes = []
                for window in desktop.mapped(quillo.pid):
                    try:
                        sizes.append(desktop.geometry(window)[2:])
                    except RuntimeError:
                        pass  # gone while looked at
                return MAIN_SIZE in sizes and NOTICE_SIZE in sizes

            desktop.wait(both_mapped, 30, "both windows mapped", about=quillo)
            time.sleep(1.0)
            # The header's left half is plain brand blue; the main window
            # has its white catalogue there.
            for x in (4, 20, 30):
                self.assertEqual(desktop.pixel(NOTICE_AT[0] + x, NOTICE_AT[1] + 12),
                                 BRAND_BLUE, f"notice header, column {x}")
            quillo.kill()

    def test_page_outcomes(self):
        cases = [
            ("404 page holding the version", 404, f"<p>版本号:{VERSION}。</p>".encode("utf-8"), 1),
            ("emoji elsewhere on the page", 200, f"<p>🙂 版本号:{VERSION}。</p>".encode("utf-8"),
             2),
            ("version page unreachable", None, b"", 2),
        ]
        for name, status, page, count in cases:
            with self.subTest(name), Desktop(page=page, status=status or 200,
                                             screen=SCREEN) as desktop:
                if status is None:
                    # A closed port on this machine stands for the network.
                    for var in ("http_proxy", "HTTP_PROXY"):
                        desktop.env[var] = "http://127.0.0.1:9"
                quillo = desktop.start(BINARY)
                windows = desktop.wait_windows(quillo.pid, count)
                time.sleep(1.0)
                # A late notice would stay; a single empty answer from the X
                # tools under load would not, so poll rather than look once.
                self.assertIsNone(quillo.poll())
                desktop.wait(lambda: desktop.windows(quillo.pid) == windows, 5,
                             f"the same {count} window(s) a second later")
                quillo.kill()


if __name__ == "__main__":
    unittest.main()
