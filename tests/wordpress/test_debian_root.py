#!/usr/bin/env python3
"""Making the Debian 13 root, stopped at the moments that matter: nothing
it mounted stays mounted, a later run cleans up without reaching outside
the cache, a mount found in a stale root stops the clean-up, and a stalled
mirror or a stuck lock ends with a message rather than a hang.

debootstrap is replaced by small scripts that do what matters of it (mount
/proc in the new root, fail, stall); the cache is a temporary one. Needs
root; skips otherwise.
"""

import fcntl
import os
import signal
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import debian_root  # noqa: E402
from isolation import SKIP  # noqa: E402

STAND_INS = {
    # As debootstrap does early on, then busy for long.
    "mounts and waits": """
        target=$3
        mkdir -p "$target/proc"
        mount -t proc proc "$target/proc"
        touch "$target/.proc-mounted"
        while :; do echo fetching; sleep 1; done
    """,
    "fails": """
        mkdir -p "$3/var"
        echo "E: no mirror here"
        exit 3
    """,
    "stalls": """
        mkdir -p "$3"
        while :; do sleep 1; done
    """,
}


def mounts_under(folder):
    folder = os.path.realpath(folder)
    with open("/proc/mounts") as mounts:
        points = [line.split()[1].replace("\\040", " ") for line in mounts]
    return [p for p in points if p == folder or p.startswith(folder + "/")]


def processes_naming(text):
    found = []
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                if text.encode() in (entry / "cmdline").read_bytes():
                    found.append(int(entry.name))
            except OSError:
                pass
    return found


class MakingTheRoot(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="quillo-root-test-"))
        self.addCleanup(self.sweep)
        self.cache = self.folder / "cache"
        os.environ["XDG_CACHE_HOME"] = str(self.cache)
        self.root = debian_root.cache_folder()
        self.new = self.root.with_name(self.root.name + ".new")
        # Outside the cache: nothing may happen to it.
        self.outside = self.folder / "outside"
        self.outside.mkdir()
        (self.outside / "keep").write_text("kept")

    def sweep(self):
        for pid in processes_naming(str(self.folder)):
            os.kill(pid, signal.SIGKILL)
        for point in sorted(mounts_under(self.folder), reverse=True):
            subprocess.run(["umount", "--lazy", point])
        subprocess.run(["rm", "-rf", "--one-file-system", str(self.folder)])

    def stand_in(self, name):
        script = self.folder / (name.replace(" ", "-") + ".sh")
        script.write_text("#!/bin/sh\n" + textwrap.dedent(STAND_INS[name]))
        script.chmod(0o755)
        return str(script)

    def make(self, stand_in, **options):
        with self.assertRaises(RuntimeError) as failure:
            debian_root.ensure(self.stand_in(stand_in), **options)
        return str(failure.exception)

    def test_interrupted_while_proc_is_mounted(self):
        for sent in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=sent.name):
                code = (f"import sys; sys.path.insert(0, {str(HERE)!r}); import debian_root; "
                        f"debian_root.ensure({self.stand_in('mounts and waits')!r})")
                maker = subprocess.Popen([sys.executable, "-c", code], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
                try:
                    deadline = time.monotonic() + 60
                    while not (self.new / ".proc-mounted").exists():
                        self.assertIsNone(maker.poll(), "the maker ended before the stand-in mounted /proc")
                        self.assertLess(time.monotonic(), deadline, "the stand-in never mounted /proc")
                        time.sleep(0.1)
                    maker.send_signal(sent)
                    maker.wait(30)
                finally:
                    if maker.poll() is None:
                        maker.kill()
                        maker.wait()
                deadline = time.monotonic() + 10
                while (mounts_under(self.cache) or processes_naming(str(self.folder))) \
                        and time.monotonic() < deadline:
                    time.sleep(0.1)
                self.assertEqual(mounts_under(self.cache), [])
                self.assertEqual(processes_naming(str(self.folder)), [])

                # The next run starts from a clean slate and touches nothing outside.
                self.assertIn("debootstrap failed (3)", self.make("fails"))
                self.assertFalse(self.new.exists())
                self.assertEqual((self.outside / "keep").read_text(), "kept")

    def test_stale_root_with_a_mount_in_it_is_left_alone(self):
        # A bind mount of a folder outside, as a run of another tool might
        # have left: removing across it would empty that folder.
        for stale in (self.new, self.root):
            with self.subTest(stale.name):
                (stale / "mnt").mkdir(parents=True)
                subprocess.run(["mount", "--bind", str(self.outside), str(stale / "mnt")], check=True)
                try:
                    message = self.make("fails")
                    self.assertIn(f"{stale / 'mnt'} is mounted in it", message)
                    self.assertEqual((self.outside / "keep").read_text(), "kept")
                finally:
                    subprocess.run(["umount", str(stale / "mnt")], check=True)
                message = self.make("fails")
                self.assertIn("debootstrap failed", message)
                self.assertFalse(stale.exists())
                self.assertEqual((self.outside / "keep").read_text(), "kept")

    def test_stalled_mirror(self):
        started = time.monotonic()
        message = self.make("stalls", stall_seconds=2)
        self.assertIn("debootstrap printed nothing for 2 s", message)
        self.assertIn("mirror", message)
        self.assertLess(time.monotonic() - started, 60)
        self.assertFalse(self.new.exists())
        self.assertEqual(processes_naming(str(self.folder)), [])

    def test_lock_held_by_another_run(self):
        self.root.parent.mkdir(parents=True)
        with open(self.root.parent / "trixie-root.lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            message = self.make("fails", lock_seconds=1)
        self.assertIn("trixie-root.lock for 1 s", message)
        self.assertFalse(self.new.exists())


if __name__ == "__main__":
    if os.geteuid() != 0:
        print("skipped: making the Debian 13 root needs root")
        sys.exit(SKIP)
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
