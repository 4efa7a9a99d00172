#!/usr/bin/env python3
"""Whatever ends a WordPress test, its servers and its folder end with it.

A small test program starts the site's machinery as the WordPress tests do
(isolation.py, then wordpress_site.py) and waits; this test kills it with
SIGTERM, SIGHUP or SIGKILL once its servers run, then reads the process
table and the temporary folder. Most rows start PHP's web server alone,
through the same code as the site; one runs the whole site with MariaDB.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import tied  # noqa: E402
from isolation import SKIP  # noqa: E402

READY = "servers up in "


def serve(what):
    """The killed test: its servers up, then it waits to be killed."""
    import isolation
    from wordpress_site import Site

    isolation.enter_private_network()
    folder = tempfile.mkdtemp(prefix="quillo-wp-")
    site = Site(folder)
    if what == "site":
        site.__enter__()
    else:
        site.docroot.mkdir()
        site._start_server()
    print(READY + folder, flush=True)
    time.sleep(600)


def leftovers(folder):
    """Processes whose command line names the folder, and whether the
    folder itself is still there."""
    processes = []
    for entry in Path("/proc").iterdir():
        if entry.name.isdigit():
            try:
                cmdline = (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode(errors="replace")
            except OSError:
                continue
            if folder in cmdline:
                processes.append(f"{entry.name}: {cmdline}")
    return processes, os.path.lexists(folder)


class ServersEndWithTheTest(unittest.TestCase):
    def kill_while_serving(self, what, sent):
        test = subprocess.Popen([sys.executable, __file__, "--serve", what], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        folder = None
        try:
            output = []
            for line in test.stdout:
                output.append(line)
                if line.startswith(READY):
                    served = line[len(READY):].strip()
                    break
            else:
                self.fail("the test program ended before its servers were up:\n" + "".join(output))
            # The folder the run made in this temporary folder, whatever lies under it.
            temp = Path(tempfile.gettempdir())
            folder = str(temp / Path(served).relative_to(temp).parts[0])
            self.assertTrue(leftovers(folder)[0], "no server of the run was found running")
            test.send_signal(sent)
            test.wait(60)
            deadline = time.monotonic() + 15
            while any(leftovers(folder)) and time.monotonic() < deadline:
                time.sleep(0.1)
            processes, folder_left = leftovers(folder)
            self.assertEqual(processes, [])
            self.assertFalse(folder_left, f"{folder} is left")
        finally:
            if test.poll() is None:
                test.kill()
                test.wait()
            test.stdout.close()
            if folder:
                for process in leftovers(folder)[0]:
                    os.kill(int(process.split(":")[0]), signal.SIGKILL)
                subprocess.run(["umount", "--recursive", "--lazy", folder], stderr=subprocess.DEVNULL)
                subprocess.run(["rm", "-rf", "--one-file-system", folder])

    def test_php_server(self):
        for sent in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT, signal.SIGKILL):
            with self.subTest(signal=sent.name):
                self.kill_while_serving("php", sent)

    def test_whole_site(self):
        for sent in (signal.SIGTERM, signal.SIGKILL):
            with self.subTest(signal=sent.name):
                self.kill_while_serving("site", sent)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--serve"]:
        serve(sys.argv[2])
    elif subprocess.run(tied.namespaces("--net") + ["true"], capture_output=True).returncode != 0 \
            and subprocess.run(tied.namespaces("--map-root-user", "--net") + ["true"],
                               capture_output=True).returncode != 0:
        print("skipped: cannot create network, mount and PID namespaces here (needs root or user namespaces)")
        sys.exit(SKIP)
    else:
        sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
