"""The program's own version and application id, as the build takes them:
from project() and QUILLO_APP_ID in the top CMakeLists.txt. Read from there so
that no test or script keeps a copy."""

import os
import re

CMAKE_LISTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                           "CMakeLists.txt")


def _read():
    with open(CMAKE_LISTS, encoding="utf-8") as f:
        text = f.read()
    version = re.search(r"^project\(\s*Quillo\s+VERSION\s+([0-9.]+)", text, re.MULTILINE)
    app_id = re.search(r"^set\(\s*QUILLO_APP_ID\s+([^\s)]+)\s*\)", text, re.MULTILINE)
    if not version or not app_id:
        raise RuntimeError(f"no project version or QUILLO_APP_ID in {CMAKE_LISTS}")
    return version.group(1), app_id.group(1)


VERSION, APP_ID = _read()
