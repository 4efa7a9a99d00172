"""The search provider over a real session bus, started by D-Bus activation
from the service file the package installs, and called as GNOME Shell and
KRunner call it: the same methods, arguments and D-Bus types. Wrong input
gets an empty answer or a D-Bus error, and the provider lives on; idle, it
ends itself."""

import os
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from provider import BUS_NAME, GNOME, GNOME_PATH, InstalledProvider  # noqa: E402
from session_bus import SessionBus  # noqa: E402


def as_array(terms):
    return "[" + ", ".join(repr(t) for t in terms) + "]"


class ProviderOverBusTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._bus = SessionBus().__enter__()
        try:
            cls._provider = InstalledProvider(cls._bus).__enter__()
        except BaseException:
            cls._bus.__exit__(None, None, None)
            raise

    @classmethod
    def tearDownClass(cls):
        cls._provider.__exit__(None, None, None)
        cls._bus.__exit__(None, None, None)

    def setUp(self):
        self.p = self._provider
        # Each test starts from a provider that answers, started by the bus.
        code, answer = self.p.gnome("GetInitialResultSet", "['plph']")
        self.assertEqual(code, 0, answer)
        self.pid = self._bus.owner_pid(BUS_NAME)
        self.assertIsNotNone(self.pid)

    def assert_alive(self):
        """The same process still owns the name and answers."""
        code, answer = self.p.gnome("GetInitialResultSet", "['plph']")
        self.assertEqual(code, 0, answer)
        self.assertEqual(answer[0][0], "98")
        self.assertEqual(self._bus.owner_pid(BUS_NAME), self.pid)

    def test_gnome_result_sets(self):
        for terms, expected_first, at_least in ((["plph"], "98", 1),
                                                (["get", "calendar"], "39", 1),
                                                (["fenlei"], None, 5)):
            with self.subTest(terms=terms):
                code, answer = self.p.gnome("GetInitialResultSet", as_array(terms))
                self.assertEqual(code, 0, answer)
                ids = answer[0]
                self.assertGreaterEqual(len(ids), at_least)
                if expected_first:
                    self.assertEqual(ids[0], expected_first)
        code, before = self.p.gnome("GetInitialResultSet", "['fenlei']")
        code, after = self.p.gnome("GetSubsearchResultSet", as_array(before[0]),
                                   "['fenleizongshu']")
        self.assertEqual(code, 0, after)
        self.assertEqual(after[0], ["68"])

    def test_gnome_result_metas(self):
        code, answer = self.p.gnome("GetResultMetas", "['98', 'no such', '39']")
        self.assertEqual(code, 0, answer)
        metas = answer[0]
        self.assertEqual([m["id"] for m in metas], ["98", "39"])
        self.assertEqual(metas[0]["name"], "评论排行")
        self.assertTrue(metas[1]["description"].startswith("模板函数 · <?php get_calendar"),
                        metas[1]["description"])
        self.assertEqual(metas[0]["gicon"], "example.quillo.Quillo")

    def test_krunner(self):
        code, answer = self.p.krunner("Match", "'plph'")
        self.assertEqual(code, 0, answer)
        first = answer[0][0]
        self.assertEqual(first[:3], ("98", "评论排行", "example.quillo.Quillo"))
        self.assertIsInstance(first[3], int)
        self.assertIsInstance(first[4], float)
        self.assertIn("subtext", first[5])
        code, answer = self.p.krunner("Actions")
        self.assertEqual(code, 0, answer)
        self.assertEqual([a[0] for a in answer[0]], ["copy"])

    def test_wrong_input(self):
        big = "x" * 10240
        empty_answers = (
            ("gnome", "GetInitialResultSet", ["[]"]),
            ("gnome", "GetInitialResultSet", ["['']"]),
            ("gnome", "GetInitialResultSet", [as_array([big])]),
            ("gnome", "GetInitialResultSet", [as_array(["zzzq"] * 500)]),
            ("gnome", "GetSubsearchResultSet", ["['no such']", "['plph']"]),
            ("gnome", "GetResultMetas", [as_array(["0", "100", "", big, "-1", "98 "])]),
            ("krunner", "Match", [repr(big)]),
            ("krunner", "Match", ["''"]),
        )
        for interface, method, args in empty_answers:
            with self.subTest(method=method, args=[a[:40] for a in args]):
                code, answer = getattr(self.p, interface)(method, *args)
                self.assertEqual(code, 0, answer)
                self.assertEqual(len(answer[0]), 0)
        errors = (
            ("gnome", "ActivateResult", ["'no such'", "['x']", "0"]),
            ("gnome", "ActivateResult", [repr(big), "[]", "0"]),
            ("gnome", "LaunchSearch", ["[]", "0"]),
            ("krunner", "Run", ["'no such'", "''"]),
            ("krunner", "Run", ["'98'", "'no such action'"]),
        )
        for interface, method, args in errors:
            with self.subTest(method=method, args=[a[:40] for a in args]):
                code, answer = getattr(self.p, interface)(method, *args)
                self.assertNotEqual(code, 0)
                self.assertIn("InvalidArgs", answer)
        # Wrong types are the bus's to refuse.
        code, answer = self._bus.call(BUS_NAME, GNOME_PATH, f"{GNOME}.GetInitialResultSet")
        self.assertNotEqual(code, 0)
        self.assert_alive()

    def test_caller_gone_mid_call(self):
        terms = as_array(["fenlei"] * 2000)
        for _ in range(5):
            caller = subprocess.Popen(
                ["gdbus", "call", "--session", "--dest", BUS_NAME, "--object-path", GNOME_PATH,
                 "--method", f"{GNOME}.GetInitialResultSet", terms],
                env=self._bus.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.05)
            caller.send_signal(signal.SIGKILL)
            caller.wait()
        self.assert_alive()

    def test_zz_ends_when_idle(self):
        # Named to run last: the next call would start it again.
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline:
            try:
                os.kill(self.pid, 0)
            except ProcessLookupError:
                break
            time.sleep(0.5)
        else:
            self.fail("the provider did not end when idle")
        # The bus starts it again for the next question.
        code, answer = self.p.gnome("GetInitialResultSet", "['plph']")
        self.assertEqual(code, 0, answer)
        self.assertNotEqual(self._bus.owner_pid(BUS_NAME), self.pid)


if __name__ == "__main__":
    unittest.main()
