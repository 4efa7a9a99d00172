"""The program's own version, application id, the makers' host and the
product page, as the build takes them: from project(), QUILLO_APP_ID,
QUILLO_MAKERS_HOST and QUILLO_PRODUCT_PAGE_PATH in the top CMakeLists.txt.
Read from there so that no test or script keeps a copy."""

import os
import re

CMAKE_LISTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                           "CMakeLists.txt")


def _read():
    with open(CMAKE_LISTS, encoding="utf-8") as f:
        text = f.read()
    version = re.search(r"^project\(\s*Quillo\s+VERSION\s+([0-9.]+)", text, re.MULTILINE)
    found = {name: re.search(rf"^set\(\s*{name}\s+([^\s)]+)\s*\)", text, re.MULTILINE)
             for name in ("QUILLO_APP_ID", "QUILLO_MAKERS_HOST", "QUILLO_PRODUCT_PAGE_PATH")}
    if not version or not all(found.values()):
        raise RuntimeError(f"no project version, QUILLO_APP_ID, QUILLO_MAKERS_HOST or "
                           f"QUILLO_PRODUCT_PAGE_PATH in {CMAKE_LISTS}")
    return (version.group(1), *(m.group(1) for m in found.values()))


VERSION, APP_ID, MAKERS_HOST, _PAGE_PATH = _read()
PRODUCT_PAGE = f"http://{MAKERS_HOST}{_PAGE_PATH}"
