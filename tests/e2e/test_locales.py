"""The same window in every locale: the main window with the update notice
above it, started under zh_CN.UTF-8, C.UTF-8 and en_US.UTF-8, is the same
on the screen pixel for pixel. Fontconfig prefers other faces by language;
the program names its faces itself."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop  # noqa: E402

BINARY = os.environ.get("QUILLO_BINARY", "build/bin/quillo")
# A build without the update check shows no notice.
WINDOWS = 2 if os.environ.get("QUILLO_UPDATE_CHECK", "1") != "0" else 1
LOCALES = ("C.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8")


def pixels(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout


class LocalesTest(unittest.TestCase):
    def shot(self, lang, folder):
        # The version page fails, so the notice opens too where there is one.
        with Desktop(page=b"", status=502) as desktop:
            for name in ("LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"):
                desktop.env.pop(name, None)
            desktop.env["LANG"] = lang
            quillo = desktop.start(BINARY)
            desktop.wait_windows(quillo.pid, WINDOWS)
            time.sleep(1.5)
            path = os.path.join(folder, f"{lang}.png")
            desktop.screenshot(path)
            quillo.kill()
            return path

    def test_same_pixels_in_every_locale(self):
        with tempfile.TemporaryDirectory(prefix="quillo-locales-") as folder:
            shots = {lang: self.shot(lang, folder) for lang in LOCALES}
            first = pixels(shots[LOCALES[0]])
            for lang in LOCALES[1:]:
                if pixels(shots[lang]) != first:
                    differ = subprocess.run(
                        ["compare", "-metric", "AE", shots[LOCALES[0]], shots[lang], "null:"],
                        capture_output=True, text=True).stderr
                    self.fail(f"{lang} differs from {LOCALES[0]} in {differ} pixels")


if __name__ == "__main__":
    unittest.main()
