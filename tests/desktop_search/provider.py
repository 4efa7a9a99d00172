"""The provider as the package installs it: cmake --install into a
temporary DESTDIR, its D-Bus service file taken from there with the Exec
path pointed into the DESTDIR, on a session bus of the test's own."""

import configparser
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from project import APP_ID  # noqa: E402

BUILD_DIR = os.environ.get("QUILLO_BUILD_DIR", "build")
BUS_NAME = APP_ID + ".SearchProvider"
OBJECT_ROOT = "/" + APP_ID.replace(".", "/")
GNOME_PATH = OBJECT_ROOT + "/SearchProvider"
KRUNNER_PATH = OBJECT_ROOT + "/Runner"
GNOME = "org.gnome.Shell.SearchProvider2"
KRUNNER = "org.kde.krunner1"


class InstalledProvider:
    """Context manager: installs, and registers the service on `bus`."""

    def __init__(self, bus):
        self.bus = bus
        self.destdir = None

    def __enter__(self):
        self.destdir = tempfile.mkdtemp(prefix="quillo-install-")
        try:
            subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", "/usr"],
                           env=dict(os.environ, DESTDIR=self.destdir), check=True,
                           capture_output=True)
            service = os.path.join(self.destdir, "usr/share/dbus-1/services",
                                   BUS_NAME + ".service")
            parser = configparser.ConfigParser(interpolation=None)
            parser.optionxform = str
            parser.read(service, encoding="utf-8")
            entry = parser["D-BUS Service"]
            if entry["Name"] != BUS_NAME:
                raise RuntimeError(f"service file names {entry['Name']}")
            program, _, arguments = entry["Exec"].partition(" ")
            if program != "/usr/bin/quillo":
                raise RuntimeError(f"service file starts {program}")
            self.binary = os.path.join(self.destdir, "usr/bin/quillo")
            self.bus.add_service(BUS_NAME, f"{self.binary} {arguments}")
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.destdir, ignore_errors=True)
        return False

    def gnome(self, method, *args):
        return self.bus.call(BUS_NAME, GNOME_PATH, f"{GNOME}.{method}", *args)

    def krunner(self, method, *args):
        return self.bus.call(BUS_NAME, KRUNNER_PATH, f"{KRUNNER}.{method}", *args)
