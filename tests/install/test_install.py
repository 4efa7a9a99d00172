"""cmake --install into a temporary DESTDIR, under two prefixes: every file
lands where the freedesktop standards look for it, nothing else is
installed, the validators accept the desktop entry and the metainfo, and the
entry, the icon and the metainfo name each other by the application id. The
manual pages, English and Simplified Chinese, render without a warning and
tell of every option that --help lists. No installed file holds the path of
the folder the program was built in or from."""

import configparser
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from project import APP_ID, VERSION  # noqa: E402

BUILD_DIR = os.environ.get("QUILLO_BUILD_DIR", "build")
SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# A build without the update check has no fetch helper to install.
UPDATE_CHECK = os.environ.get("QUILLO_UPDATE_CHECK", "1") == "1"
# A build with the sanitizers, whose runtime keeps source paths in the binary.
SANITIZED = os.environ.get("QUILLO_SANITIZE", "0") == "1"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# Where GNOME Shell, the session bus and KRunner look for the search provider.
SEARCH_BUS_NAME = APP_ID + ".SearchProvider"
SEARCH_OBJECTS = "/" + APP_ID.replace(".", "/")
SEARCH_FILES = {
    "gnome": f"share/gnome-shell/search-providers/{APP_ID}.search-provider.ini",
    "dbus": f"share/dbus-1/services/{SEARCH_BUS_NAME}.service",
    "krunner": f"share/krunner/dbusplugins/{APP_ID}.desktop",
}


def install(prefix):
    """Installs into a fresh DESTDIR; returns (destdir, root of the prefix)."""
    destdir = tempfile.mkdtemp(prefix="quillo-install-")
    env = dict(os.environ, DESTDIR=destdir)
    subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", prefix],
                   env=env, check=True, capture_output=True)
    return destdir, os.path.join(destdir, prefix.lstrip("/"))


def programs():
    return (["bin/quillo", "libexec/quillo/quillo-open-html"]
            + (["libexec/quillo/quillo-fetch"] if UPDATE_CHECK else []))


def expected_files():
    files = set(programs())
    files |= {f"share/applications/{APP_ID}.desktop",
              f"share/metainfo/{APP_ID}.metainfo.xml",
              "share/man/man1/quillo.1.gz", "share/man/zh_CN/man1/quillo.1.gz"}
    files |= set(SEARCH_FILES.values())
    files |= {f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES}
    return files


def build_paths():
    """The source and build folders' paths, as given and with links resolved."""
    paths = set()
    for folder in (SOURCE_DIR, BUILD_DIR):
        paths |= {os.path.normpath(os.path.abspath(folder)), os.path.realpath(folder)}
    return {p.encode() for p in paths}


def files_holding(root, needles):
    """The files under root whose bytes hold any of needles, relative to root."""
    found = []
    for base, _, names in os.walk(root):
        for name in names:
            path = os.path.join(base, name)
            with open(path, "rb") as f:
                data = f.read()
            if any(needle in data for needle in needles):
                found.append(os.path.relpath(path, root))
    return sorted(found)


def png_header(path):
    """(width, height, colour type) from a PNG's IHDR chunk."""
    with open(path, "rb") as f:
        head = f.read(26)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG")
    width, height = struct.unpack(">II", head[16:24])
    return width, height, head[25]


def desktop_entry(path, group="Desktop Entry"):
    parser = configparser.RawConfigParser(delimiters=("=",), interpolation=None)
    parser.optionxform = str  # keys are case-sensitive
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return parser[group]


XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


class InstallTest(unittest.TestCase):
    def check_prefix(self, prefix):
        destdir, root = install(prefix)
        self.addCleanup(shutil.rmtree, destdir, ignore_errors=True)

        everything = set()
        for base, _, names in os.walk(destdir):
            everything |= {os.path.relpath(os.path.join(base, n), root) for n in names}
        self.assertEqual(everything, expected_files())
        for program in programs():
            self.assertTrue(os.access(os.path.join(root, program), os.X_OK), program)
        return root

    def test_prefixes(self):
        for prefix in ("/usr", "/opt/quillo"):
            with self.subTest(prefix=prefix):
                self.check_prefix(prefix)

    @unittest.skipIf(SANITIZED, "the sanitizers keep each file's full path for their reports; "
                     "a sanitized build is never packaged")
    def test_no_build_folder_path_in_installed_files(self):
        root = self.check_prefix("/usr")
        self.assertEqual(files_holding(root, build_paths()), [])
        # The check sees a path where one is, in a binary too.
        planted = os.path.join(root, "libexec/quillo/planted")
        for path in sorted(build_paths()):
            with self.subTest(path=path):
                with open(planted, "wb") as f:
                    f.write(b"\x7fELF\0\0" + path + b"/platform/x.cpp\0")
                self.assertEqual(files_holding(root, {path}), ["libexec/quillo/planted"])

    def test_icons_have_their_sizes_and_transparency(self):
        root = self.check_prefix("/usr")
        for n in ICON_SIZES:
            with self.subTest(size=n):
                path = os.path.join(root, f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png")
                self.assertEqual(png_header(path), (n, n, 6))  # 6: RGBA

    def test_validators_accept_the_desktop_files(self):
        root = self.check_prefix("/usr")
        desktop = os.path.join(root, f"share/applications/{APP_ID}.desktop")
        metainfo = os.path.join(root, f"share/metainfo/{APP_ID}.metainfo.xml")
        result = subprocess.run(["desktop-file-validate", desktop],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout.strip(), "", "desktop-file-validate has remarks")
        result = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_desktop_entry(self):
        root = self.check_prefix("/usr")
        entry = desktop_entry(os.path.join(root, f"share/applications/{APP_ID}.desktop"))
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Name"], "Quillo")
        self.assertEqual(entry["Name[zh]"], "Quillo盒子")
        self.assertTrue(entry["Comment"].strip())
        self.assertTrue(entry["Comment[zh]"].strip())
        # Exec names the installed program, Icon the installed icons.
        self.assertEqual(entry["Exec"], "quillo")
        self.assertEqual(entry["Icon"], APP_ID)
        self.assertEqual(entry["Terminal"], "false")
        self.assertEqual(set(entry["Categories"].strip(";").split(";")),
                         {"Development", "WebDevelopment"})
        # On X11 docks match windows to the entry by WM_CLASS, which Qt
        # takes from the program's file name.
        self.assertEqual(entry["StartupWMClass"], "quillo")

    def test_metainfo(self):
        root = self.check_prefix("/usr")
        component = ElementTree.parse(
            os.path.join(root, f"share/metainfo/{APP_ID}.metainfo.xml")).getroot()
        self.assertEqual(component.get("type"), "desktop-application")
        self.assertEqual(component.findtext("id"), APP_ID)
        names = {n.get(XML_LANG): n.text for n in component.findall("name")}
        self.assertEqual(names, {None: "Quillo", "zh": "Quillo盒子"})
        self.assertTrue(component.findtext("summary").strip())
        self.assertTrue(component.findall("description/p"))
        launchable = component.find("launchable")
        self.assertEqual((launchable.get("type"), launchable.text),
                         ("desktop-id", f"{APP_ID}.desktop"))
        self.assertEqual([r.get("version") for r in component.findall("releases/release")],
                         [VERSION])
        self.assertIsNotNone(component.find("content_rating"))
        self.assertTrue(component.findtext("developer/name").strip())
        self.assertEqual(component.findtext("developer_name"),
                         component.findtext("developer/name"))

    def test_desktop_search_files(self):
        for prefix in ("/usr", "/opt/quillo"):
            with self.subTest(prefix=prefix):
                root = self.check_prefix(prefix)
                gnome = desktop_entry(os.path.join(root, SEARCH_FILES["gnome"]),
                                      "Shell Search Provider")
                self.assertEqual(dict(gnome), {
                    "DesktopId": f"{APP_ID}.desktop", "BusName": SEARCH_BUS_NAME,
                    "ObjectPath": SEARCH_OBJECTS + "/SearchProvider", "Version": "2"})
                # The bus starts the installed program in its provider mode.
                service = desktop_entry(os.path.join(root, SEARCH_FILES["dbus"]),
                                        "D-BUS Service")
                self.assertEqual(dict(service), {
                    "Name": SEARCH_BUS_NAME,
                    "Exec": f"{prefix}/bin/quillo --search-provider"})
                runner = desktop_entry(os.path.join(root, SEARCH_FILES["krunner"]))
                self.assertEqual(runner["X-Plasma-API"], "DBus")
                self.assertEqual(runner["X-Plasma-DBusRunner-Service"], SEARCH_BUS_NAME)
                self.assertEqual(runner["X-Plasma-DBusRunner-Path"], SEARCH_OBJECTS + "/Runner")
                self.assertEqual(runner["Icon"], APP_ID)

    def test_manual_pages(self):
        root = self.check_prefix("/usr")
        # Each page as its readers' man shows it; the Chinese one in Chinese.
        for folder, lang, heading in (("man1", "C.UTF-8", "OPTIONS"),
                                      ("zh_CN/man1", "zh_CN.UTF-8", "选项")):
            with self.subTest(folder):
                self.check_manual_page(os.path.join(root, "share/man", folder, "quillo.1.gz"),
                                       lang, heading)

    def check_manual_page(self, path, lang, heading):
        with gzip.open(path, "rt", encoding="utf-8") as f:
            source = f.read()
        self.assertIn(".TH QUILLO 1 ", source)
        env = dict(os.environ, LANG=lang, MANWIDTH="80")
        env.pop("DISPLAY", None)
        shown = subprocess.run(["man", "--warnings", "-l", path], env=env,
                               capture_output=True, text=True)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertEqual(shown.stderr, "", "groff has remarks")
        # Hyphens set as ASCII, so the options read as typed.
        page = shown.stdout.replace("\u2010", "-")
        self.assertIn(f"\n{heading}\n", page)
        program = os.path.join(BUILD_DIR, "bin", "quillo")
        helped = subprocess.run([program, "--help"], env=env, capture_output=True,
                                text=True, check=True).stdout
        options = re.findall(r"^\s+(?:-\w, )?(--[\w-]+)", helped, re.MULTILINE)
        self.assertIn("--print", options)
        for option in options:
            self.assertIn(option, page)
        version = subprocess.run([program, "--version"], env=env, capture_output=True,
                                 text=True, check=True).stdout.strip()
        self.assertIn(version, page)

if __name__ == "__main__":
    unittest.main()
