"""The installed program, started twice. First its version check reaches a
page on 127.0.0.1 that names our version: the installed fetch helper made
the request, and only the main window opens. Then the check goes to a closed
port on 127.0.0.1, so it fails at once and the update notice opens above the
main window; the close buttons end the program.

    python3 tests/install/installed_program.py BINARY DESKTOP_ENTRY

Run by scripts/package-check.sh after it installed the package."""

import configparser
import os
import socket
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop import Desktop  # noqa: E402
from layout import MAIN_CLOSE, MAIN_SIZE, NOTICE_CLOSE, NOTICE_SIZE  # noqa: E402


def click_in(desktop, window, point):
    x, y = desktop.geometry(window)[:2]
    desktop.click(x + point[0], y + point[1])


def main(binary, entry_path):
    entry = configparser.RawConfigParser(interpolation=None)
    entry.optionxform = str
    with open(entry_path, encoding="utf-8") as f:
        entry.read_file(f)
    wm_class = entry["Desktop Entry"]["StartupWMClass"]

    with socket.socket() as probe:  # a port nobody listens on
        probe.bind(("127.0.0.1", 0))
        closed = f"http://127.0.0.1:{probe.getsockname()[1]}"

    with Desktop() as desktop:
        quillo = desktop.start(binary)
        (main_window,) = desktop.wait_windows(quillo.pid, 1)
        time.sleep(0.5)
        assert len(desktop.windows(quillo.pid)) == 1, "a notice although the page names our version"
        assert len(desktop.requests) == 1, desktop.requests
        click_in(desktop, main_window, MAIN_CLOSE)
        code = quillo.wait(timeout=10)
        assert code == 0, f"exit code {code}"

    with Desktop() as desktop:
        for name in ("http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"):
            desktop.env[name] = closed
        quillo = desktop.start(binary)
        main_window, notice = desktop.wait_windows(quillo.pid, 2)
        assert desktop.geometry(main_window)[2:] == MAIN_SIZE, desktop.geometry(main_window)
        assert desktop.geometry(notice)[2:] == NOTICE_SIZE, desktop.geometry(notice)
        # Docks match the window to the installed entry by its WM_CLASS.
        seen = desktop.property(main_window, "WM_CLASS")
        assert f'"{wm_class}"' in seen, seen

        click_in(desktop, notice, NOTICE_CLOSE)
        desktop.wait_windows(quillo.pid, 1)
        click_in(desktop, main_window, MAIN_CLOSE)
        code = quillo.wait(timeout=10)
        assert code == 0, f"exit code {code}"
    print("package-check: the installed program opened its windows and ended with 0")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
