"""Start-up benchmark of the real program against a bare Qt window.

Runs on an X server of its own (Xvfb on :95 with openbox), starts each
program through quillo-mapwatch, which times from the fork to the moment the
window is viewable and to its first drawing, under /usr/bin/time -v for the
peak resident memory.
Once the window shows, the script looks at it with xwininfo and closes it as
a user would: a click on Quillo's close button (and on the update notice's,
when one came up), Alt+F4 for the bare window, which has no button.

The version page is served on 127.0.0.1 and reached through http_proxy, so
the makers' host is never looked up. Cases, one round after another:

  answered      the page at once, with our own version (no notice)
  baseline      the bare window (bench/baseline.cpp)
  proxy 502     the proxy's name lookup of the host failed: 502, no body
  no resolver   http_proxy unset, inside a network namespace of our own
                (unshare -n, entered with nsenter) with only a down loopback:
                the lookup fails at once and no packet leaves
  never answers a server that accepts and never replies: the 8 s time-out
  never connects a listener whose queue is full: the 3 s connect time-out

Apart from the window, hyperfine times `quillo --print 98` and
`quillo --search jybq` from start to exit with no display, against a
QCoreApplication that prints "hello" (bench/hello.cpp).

The desktop search's provider is timed on a session bus of the bench's own:
a warm provider's answer to GetInitialResultSet, and the first answer of a
cold one that the bus starts by D-Bus activation
(bench/desktop_search_client.cpp, one process making the calls).

Prints a Markdown table. Nothing here is a pass/fail test.
"""

import argparse
import datetime
import glob
import json
import os
import platform
import queue
import re
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from desktop import run, wait_for  # noqa: E402  (shared with the e2e tests)
from page_server import PAGE_OK, PageServer  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktop_search"))
from session_bus import SessionBus  # noqa: E402
from layout import MAIN_CLOSE, MAIN_SIZE, NOTICE_CLOSE, NOTICE_SIZE  # noqa: E402
CONNECT_TIMEOUT_MS = 3000
TOTAL_TIMEOUT_MS = 8000
COMMAND_LINE_RUNS = 50


# -- servers on 127.0.0.1 ------------------------------------------------------

class Silent:
    """Accepts every connection, reads what comes and never writes."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(16)
        self.port = self.sock.getsockname()[1]
        self.accepted = 0
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            self.accepted += 1
            threading.Thread(target=self._drain, args=(conn,), daemon=True).start()

    @staticmethod
    def _drain(conn):
        with conn:
            while conn.recv(4096):
                pass


class Unreachable:
    """A listener that never accepts, its one-place queue already taken: the
    kernel drops further handshakes, so a connect waits out its time-out."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(0)
        self.port = self.sock.getsockname()[1]
        self.fillers = []
        for _ in range(2):
            filler = socket.socket()
            filler.setblocking(False)
            filler.connect_ex(("127.0.0.1", self.port))
            self.fillers.append(filler)
        time.sleep(0.2)


# -- the X server ----------------------------------------------------------------

class Display:
    def __init__(self, number, screen=(1280, 1024)):
        self.name = f":{number}"
        self.number = number
        self.screen = screen
        self.processes = []

    def __enter__(self):
        if os.path.exists(f"/tmp/.X{self.number}-lock"):
            raise SystemExit(f"display {self.name} is in use (/tmp/.X{self.number}-lock)")
        self.dir = tempfile.mkdtemp(prefix="quillo-bench-")
        runtime = os.path.join(self.dir, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")
                    and not k.lower().endswith("_proxy")}
        self.env.update(DISPLAY=self.name, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8")
        width, height = self.screen
        self.processes.append(subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: run(["xdpyinfo"], self.env, check=False), 10, "Xvfb")
        self.processes.append(subprocess.Popen(
            ["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: "window id" in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                            self.env, check=False), 10, "openbox")
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)
        return False


def geometry(window, env):
    values = {}
    for line in run(["xwininfo", "-id", window], env).splitlines():
        key, sep, value = line.strip().partition(":")
        if sep:
            values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]), values["Map State"])


def click(env, x, y):
    run(["xdotool", "mousemove", "--sync", str(x), str(y)], env)
    time.sleep(0.1)
    run(["xdotool", "click", "1"], env)


# -- one start of a program -------------------------------------------------------

class Outcome:
    def __init__(self, mapped_ms, first_ms, painted_ms, rss_kib, notice, status, start_clock):
        self.mapped_ms = mapped_ms
        self.first_ms = first_ms  # the first window of any size, the notice perhaps
        self.painted_ms = painted_ms  # the main window's first drawing
        self.rss_kib = rss_kib
        self.notice = notice
        self.status = status
        self.start_clock = start_clock  # the fork on the monotonic clock, ms


def start_once(tools, program, env, prefix=(), settle=0.3, limit=30):
    """Starts program, waits for its main window, closes it; returns Outcome."""
    timing = tempfile.NamedTemporaryFile(prefix="quillo-time-", delete=False)
    timing.close()
    command = [tools["mapwatch"], *prefix, "/usr/bin/time", "-v", "-o", timing.name, program]
    watch = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True, start_new_session=True)
    lines = queue.Queue()
    threading.Thread(target=lambda: [lines.put(l.split()) for l in watch.stdout] + [lines.put(None)],
                     daemon=True).start()

    def next_line(timeout):
        try:
            line = lines.get(timeout=timeout)
        except queue.Empty:
            raise TimeoutError(f"{os.path.basename(program)}: nothing from the watcher")
        if line is None:
            raise RuntimeError(f"{os.path.basename(program)}: the watcher stopped")
        return line

    try:
        windows = {}
        painted = {}
        mapped = first = start_clock = None
        deadline = time.monotonic() + limit
        # Until the main window is mapped and drawn into.
        while mapped is None or MAIN_SIZE not in painted:
            line = next_line(max(0.1, deadline - time.monotonic()))
            if line[0] == "start":
                start_clock = float(line[1])
                continue
            if line[0] == "exit":
                raise RuntimeError(f"{os.path.basename(program)} ended before its window showed")
            size = (int(line[3]), int(line[4]))
            if line[0] == "paint":
                painted.setdefault(size, float(line[1]))
                continue
            windows[size] = line[2]
            if first is None:
                first = float(line[1])
            if size == MAIN_SIZE:
                mapped = float(line[1])
        # A user looks before clicking.
        time.sleep(settle)
        notice = None
        while True:
            try:
                line = lines.get_nowait()
            except queue.Empty:
                break
            if line and line[0] == "map":
                windows[(int(line[3]), int(line[4]))] = line[2]
        if NOTICE_SIZE in windows:
            x, y, *_ = geometry(windows[NOTICE_SIZE], env)
            notice = True
            click(env, x + NOTICE_CLOSE[0], y + NOTICE_CLOSE[1])
            time.sleep(0.1)
        x, y, width, height, state = geometry(windows[MAIN_SIZE], env)
        if (width, height) != MAIN_SIZE or state != "IsViewable":
            raise RuntimeError(f"main window is {width}x{height}, {state}")
        if program.endswith("quillo"):
            click(env, x + MAIN_CLOSE[0], y + MAIN_CLOSE[1])
        else:
            run(["xdotool", "windowactivate", "--sync", windows[MAIN_SIZE], "key", "alt+F4"], env)
        while True:
            line = next_line(10)
            if line[0] == "exit":
                status = int(line[1])
                break
        watch.wait(10)
        rss = None
        with open(timing.name, encoding="utf-8") as f:
            for row in f:
                if "Maximum resident set size" in row:
                    rss = int(row.rsplit(":", 1)[1])
        return Outcome(mapped, first, painted[MAIN_SIZE], rss, notice, status, start_clock)
    finally:
        if watch.poll() is None:
            os.killpg(watch.pid, 9)
            watch.wait()
        os.unlink(timing.name)


# -- the table ---------------------------------------------------------------------

def command_line_rows(command_line, note):
    """The command-line answers' rows of the table, from command_line_results()."""
    hello = command_line.get("hello")
    for name, command in (("print", "quillo --print 98"), ("search", "quillo --search jybq")):
        if name not in command_line or hello is None:
            why = "the bare program failed" if hello is None else f"the program has no --{name}"
            print(f"| `{command}` | not run: {why} | | | ≤ ×4 |")
            continue
        value = command_line[name]
        print(f"| `{command}`, start to exit, no display (hyperfine, median of "
              f"{COMMAND_LINE_RUNS}; {note}) | {value:.1f} ms | {hello:.1f} ms "
              f"(QCoreApplication printing \"hello\") | ×{value / hello:.2f} | ≤ ×4 |")


def median(values):
    return statistics.median(values) if values else float("nan")


def machine_line():
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as f:
            for row in f:
                if row.startswith("model name"):
                    cpu = row.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    qt = run(["qtpaths6", "--qt-version"], os.environ, check=False).strip() or "?"
    load = " ".join(f"{v:.2f}" for v in os.getloadavg())
    return (f"{cpu}, {os.cpu_count()} cores, {memory:.0f} GiB; {platform.system()} "
            f"{platform.release()}; Qt {qt}; load average before the run {load}")


def qtest_results(tools):
    """Runs the QBENCHMARK executables; returns {function or function:row: (ms, note)}."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    results = {}
    for tool in ("bench_catalogue", "bench_search_field"):
        out = subprocess.run([tools[tool], "-median", "9"], env=env, capture_output=True,
                             text=True, timeout=600)
        current = None
        for line in out.stdout.splitlines():
            line = line.strip()
            if line.startswith("RESULT :"):
                name, _, tag = line.split("::", 1)[1].partition("(")
                row = tag.split('"')[1] if '"' in tag else ""
                current = f"{name}:{row}" if row else name
            elif current and "per iteration" in line:
                value, unit = line.split()[:2]
                results[current] = (float(value) * (1e-3 if unit.startswith("usec") else 1), "")
                current = None
            elif line.startswith("SKIP"):
                name = line.split("::", 1)[1].split("(", 1)[0]
                results[name] = (None, line.split(")", 1)[1].strip())
            elif line.startswith("QINFO") and "entry 98:" in line:
                results["entry98lines"] = line.split("entry 98:", 1)[1].strip()
        if out.returncode != 0:
            raise RuntimeError(f"{tool} failed:\n" + out.stdout[-2000:] + out.stderr[-2000:])
    return results


def command_line_results(tools, runs):
    """Start to exit of the command-line answers and of the bare
    QCoreApplication, with no display, by hyperfine; {name: median ms}. An
    answer the program measured does not give (an older build, through
    --quillo) has no key."""
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    medians = {}
    for name, command in (("print", f"{tools['quillo']} --print 98"),
                          ("search", f"{tools['quillo']} --search jybq"),
                          ("hello", tools["hello"])):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "hyperfine.json")
            done = subprocess.run(["hyperfine", "-N", "--warmup", "5", "--runs", str(runs),
                                   "--export-json", out, "-n", name, command],
                                  env=env, capture_output=True, timeout=600)
            if done.returncode != 0:
                continue
            with open(out, encoding="utf-8") as f:
                result = json.load(f)["results"][0]
        medians[name] = statistics.median(result["times"]) * 1000
    return medians


def desktop_search_results(tools, runs):
    """(warm median ms, cold median ms) of the provider's answers over a
    session bus of our own; None for what could not be measured."""
    warm = cold = None
    with SessionBus() as bus:
        bus.add_service("example.quillo.Quillo.SearchProvider",
                        f"{os.path.abspath(tools['quillo'])} --search-provider")
        client = tools["desktop_search_client"]

        def calls(*args):
            done = subprocess.run([client, *args], env=bus.env, capture_output=True,
                                  text=True, timeout=60)
            if done.returncode != 0:
                return None
            return [float(line.split()[0]) for line in done.stdout.splitlines()]

        firsts = []
        for _ in range(runs):
            pid = bus.owner_pid("example.quillo.Quillo.SearchProvider")
            if pid:
                os.kill(pid, 9)
                wait_for(lambda: bus.owner_pid("example.quillo.Quillo.SearchProvider") is None,
                         10, "the provider to end")
            first = calls("cold")
            if first:
                firsts += first
        if firsts:
            cold = median(firsts)
        answers = calls("warm", str(runs * 30))
        if answers:
            warm = median(answers)
    return warm, cold


# The start-up's phases, by the function that holds each.
PROFILE_SYMBOLS = [
    ("dynamic loading before main()", "_dl_start"),
    ("main()", "main"),
    ("QApplication", "QApplicationPrivate::init"),
    ("main window built", "quillo::MainWindow::MainWindow"),
    ("  catalogue view", "quillo::CatalogueView::CatalogueView"),
    ("    tab bar: first text measured (fonts)", "QTabBar::insertTab(int, QIcon const&, QString const&)"),
    ("  button images decoded", "quillo::platform::loadImage"),
    ("  code box", "quillo::CodeBox::CodeBox"),
    ("window shown", "quillo::MainWindow::showCentred"),
    ("event loop (painting, closing)", "QCoreApplication::exec"),
    ("fonts, wherever first needed:", None),
    ("  font list (with fontconfig's set-up)", "QFontconfigDatabase::populateFontDatabase"),
    ("    fontconfig reads its configuration", "FcInit"),
    ("  fallback fonts sorted", "QFontconfigDatabase::fallbacksForFamily"),
    ("  text shaped", "QTextEngine::shapeText"),
    ("version page: helper started, pipe read", "quillo::platform::fetchBodyWithHelper"),
]


def profile(tools, display, out):
    """One start under callgrind (instructions, each function with its
    callees) and one under perf (time by library, the kernel included)."""
    answered = PageServer(PAGE_OK)
    with Display(display) as desk:
        env = dict(desk.env, http_proxy=answered.origin)
        # Under /usr/bin/time, so the program is valgrind's child.
        start_once(tools, tools["quillo"], env, limit=120,
                   prefix=("valgrind", "-q", "--tool=callgrind", "--trace-children=yes",
                           f"--callgrind-out-file={out}.%p"))
        runs = sorted(glob.glob(out + ".*[0-9]"), key=os.path.getsize)
        for smaller in runs[:-1]:
            os.unlink(smaller)
        os.replace(runs[-1], out)
        start_once(tools, tools["quillo"], env,
                   prefix=("perf", "record", "-q", "-F", "4000", "-o", out + ".perf", "--"))
    annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                               capture_output=True, text=True, timeout=600).stdout
    total, rows = 0, {}
    for line in annotated.splitlines():
        found = re.match(r"\s*([\d,]+) \(\s*[\d.]+%\)\s+(.*)", line)
        if not found:
            continue
        count = int(found.group(1).replace(",", ""))
        if found.group(2).startswith("PROGRAM TOTALS"):
            total = count
            continue
        function = found.group(2).split(":", 1)[-1].split(" [", 1)[0]
        rows.setdefault(function, count)
    print(f"Where one start's instructions go (callgrind, {total / 1e6:.0f} M instructions "
          "from exec to close, all threads; each with its callees):")
    for label, symbol in PROFILE_SYMBOLS:
        if symbol is None:
            print("  " + label)
            continue
        count = next((v for k, v in rows.items()
                      if k == symbol or k.startswith((symbol + "(", symbol + "["))), None)
        if count is not None:
            print(f"  {label:44s} {count / 1e6:8.1f} M  {100 * count / total:5.1f} %")
    dsos = subprocess.run(["perf", "report", "-i", out + ".perf", "--no-children", "--stdio", "-g",
                           "none", "--sort", "dso"], capture_output=True, text=True, timeout=600).stdout
    print("Where one start's CPU time goes by library (perf, self time, the fetch helper included):")
    for line in [l for l in dsos.splitlines() if l.strip() and not l.startswith("#")][:12]:
        print("  " + line.strip())


def traced_start(tools, program, env):
    """One start with the program's own time stamps (QUILLO_STARTUP_TRACE);
    returns the Outcome and {step: ms from the fork}."""
    with tempfile.TemporaryDirectory() as folder:
        stamps = os.path.join(folder, "trace")
        outcome = start_once(tools, program, dict(env, QUILLO_STARTUP_TRACE=stamps))
        steps = {}
        with open(stamps, encoding="utf-8") as f:
            for row in f:
                clock, step = row.rstrip("\n").split(" ", 1)
                steps.setdefault(step, float(clock) - outcome.start_clock)
    steps["window mapped, seen from outside"] = outcome.mapped_ms
    steps["first drawing in the window, seen from outside"] = outcome.painted_ms
    return outcome, steps


def loader_statistics(tools, program, env):
    """The dynamic loader's own account of one start (LD_DEBUG): objects
    loaded and the time it took, for the program alone (not its helper)."""
    with tempfile.TemporaryDirectory() as folder:
        prefix = os.path.join(folder, "ld")
        start_once(tools, program, env,
                   prefix=("env", "LD_DEBUG=files,statistics", f"LD_DEBUG_OUTPUT={prefix}"))
        for path in glob.glob(prefix + ".*"):
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if f"initialize program: {program}" not in text:
                continue
            objects = len(re.findall(r"file=\S+ \[0\];\s+generating link map", text))
            found = re.search(r"total startup time in dynamic loader:\s*(.+)", text)
            relocations = re.search(r"number of relocations:\s*(\d+)", text)
            return (objects, found.group(1).strip() if found else "?",
                    relocations.group(1) if relocations else "?")
    return None


def instructions_by_step(tools, program, env):
    """One start under callgrind: the instructions of each step, all threads,
    from the step before it (the program dumps its counts at each step);
    "to the end" is the event loop and the close."""
    with tempfile.TemporaryDirectory() as folder:
        stamps = os.path.join(folder, "trace")
        out = os.path.join(folder, "cg")
        # The fetch helper runs at its own speed: slowed down as much, it
        # would miss the deadline and bring the notice.
        start_once(tools, program, dict(env, QUILLO_STARTUP_TRACE=stamps), limit=180, settle=1.0,
                   prefix=("valgrind", "-q", "--tool=callgrind", "--trace-children=yes",
                           "--trace-children-skip=*/quillo-fetch",
                           f"--callgrind-out-file={out}.%p"))
        counts = []
        for path in glob.glob(out + ".*"):
            with open(path, encoding="utf-8", errors="replace") as f:
                head = f.read(4096)
            step = re.search(r"^desc: Trigger: Client Request: (.*)$", head, re.M)
            summary = re.search(r"^(?:summary|totals): (\d+)", head, re.M)
            if not summary:
                with open(path, encoding="utf-8", errors="replace") as f:
                    summary = re.search(r"^(?:summary|totals): (\d+)", f.read(), re.M)
            part = re.search(r"^part: (\d+)", head, re.M)
            pid = re.search(r"^pid: (\d+)", head, re.M)
            counts.append((int(pid.group(1)) if pid else 0, int(part.group(1)) if part else 0,
                           step.group(1) if step else "to the end",
                           int(summary.group(1)) if summary else 0))
    # The program's own process is the one that stamped steps.
    stamped = {pid for pid, _, step, _ in counts if step != "to the end"}
    return [(step, count) for pid, _, step, count in sorted(counts) if pid in stamped]


def trace(tools, display, runs):
    """The start-up's steps, as the program and the baseline's trace build
    stamp them, alternating, with the page answered: the median of each step
    in ms from the fork, then the dynamic loader's statistics."""
    answered = page_server(200, PAGE_OK)
    programs = (("Quillo", tools["quillo"]), ("Baseline", tools["baseline-trace"]))
    steps = {name: {} for name, _ in programs}
    with Display(display) as desk:
        envs = {"Quillo": dict(desk.env, http_proxy=f"http://127.0.0.1:{answered.server_port}"),
                "Baseline": dict(desk.env)}
        for round_ in range(runs + 1):
            for name, program in programs:
                _, stamped = traced_start(tools, program, envs[name])
                if round_ == 0:
                    continue  # warms the caches, not counted
                for step, at in stamped.items():
                    steps[name].setdefault(step, []).append(at)
        loader = {name: loader_statistics(tools, program, envs[name]) for name, program in programs}
        instructions = {name: instructions_by_step(tools, program, envs[name])
                        for name, program in programs}
    order = sorted({s for table in steps.values() for s in table},
                   key=lambda s: median(steps["Quillo"].get(s) or steps["Baseline"][s]))
    print(f"Machine: {machine_line()}")
    print(f"Start-up steps, median of {runs} alternating starts, page answered "
          f"(ms from the fork; each program's own time stamps, the last two seen by "
          f"quillo-mapwatch):")
    print()
    print("| Step | Quillo | Baseline |")
    print("|---|---|---|")
    for step in order:
        cells = [f"{median(steps[name][step]):.1f}" if step in steps[name] else ""
                 for name, _ in programs]
        print(f"| {step} | " + " | ".join(cells) + " |")
    print()
    for name, _ in programs:
        total = sum(count for _, count in instructions[name])
        print(f"{name}: instructions of one start by step (callgrind, all threads, "
              f"{total / 1e6:.1f} M from exec to close):")
        for step, count in instructions[name]:
            print(f"  {step:50s} {count / 1e6:8.1f} M")
    print()
    for name, _ in programs:
        if loader[name]:
            objects, took, relocations = loader[name]
            print(f"{name}: dynamic loader, one start: {objects} objects loaded at start, "
                  f"{relocations} relocations, start-up time in the loader {took}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True, help="folder with bin/quillo and bench/")
    parser.add_argument("--runs", type=int, default=11, help="rounds of the quick cases")
    parser.add_argument("--timeout-runs", type=int, default=5, help="runs of each time-out case")
    parser.add_argument("--display", type=int, default=95,
                        help="X display for the measurements (the profile uses 96 unless given)")
    parser.add_argument("--quillo", help="another build of the program to measure (before/after)")
    parser.add_argument("--profile", metavar="FILE",
                        help="instead of the table, profile one start with perf into FILE")
    parser.add_argument("--trace", action="store_true",
                        help="instead of the table, the start-up's steps as the program "
                             "stamps them (a build with QUILLO_STARTUP_TRACE), --runs rounds")
    args = parser.parse_args()

    tools = {
        "quillo": args.quillo or os.path.join(args.build, "bin", "quillo"),
        "baseline": os.path.join(args.build, "bench", "quillo-baseline"),
        "baseline-trace": os.path.join(args.build, "bench", "quillo-baseline-trace"),
        "mapwatch": os.path.join(args.build, "bench", "quillo-mapwatch"),
        "hello": os.path.join(args.build, "bench", "quillo-hello"),
        "bench_catalogue": os.path.join(args.build, "bench", "bench_catalogue"),
        "bench_search_field": os.path.join(args.build, "bench", "bench_search_field"),
        "desktop_search_client": os.path.join(args.build, "bench",
                                              "quillo-desktop-search-client"),
    }
    if args.profile:
        profile(tools, args.display if args.display != 95 else 96, args.profile)
        return
    if args.trace:
        trace(tools, args.display, args.runs)
        return
    machine = machine_line()
    started = datetime.datetime.now().astimezone()

    in_process = qtest_results(tools)
    command_line = command_line_results(tools, COMMAND_LINE_RUNS)
    provider_warm, provider_cold = desktop_search_results(tools, args.runs)

    answered = PageServer(PAGE_OK)
    failed_lookup = PageServer(b"", 502)
    silent = Silent()
    unreachable = Unreachable()
    # One namespace for all runs, entered with nsenter: making a namespace
    # takes the kernel milliseconds that are not the program's. Without
    # CAP_SYS_ADMIN there is none, and the proxy case still runs.
    holder = subprocess.Popen(["unshare", "-n", "sleep", "3600"], stderr=subprocess.DEVNULL)
    time.sleep(0.2)
    namespace = holder.poll() is None

    samples = {name: [] for name in
               ("answered", "baseline", "proxy 502", "no resolver", "never answers",
                "never connects")}
    notices = {name: 0 for name in samples}
    try:
        with Display(args.display) as display:
            def env_with(proxy):
                env = dict(display.env)
                if proxy:
                    for name in ("http_proxy", "HTTP_PROXY"):
                        env[name] = proxy
                return env

            cases = [
                ("answered", tools["quillo"], env_with(answered.origin), ()),
                ("baseline", tools["baseline"], env_with(None), ()),
                ("proxy 502", tools["quillo"], env_with(failed_lookup.origin), ()),
            ]
            if namespace:
                cases.append(("no resolver", tools["quillo"], env_with(None),
                              ("nsenter", "-t", str(holder.pid), "-n")))
            # One round to warm the page cache and the font cache; not counted.
            for _, program, env, prefix in cases:
                start_once(tools, program, env, prefix)
            for _ in range(args.runs):
                for name, program, env, prefix in cases:
                    outcome = start_once(tools, program, env, prefix)
                    samples[name].append(outcome)
                    notices[name] += bool(outcome.notice)
            slow = [
                ("never answers", env_with(f"http://127.0.0.1:{silent.port}"), TOTAL_TIMEOUT_MS),
                ("never connects", env_with(f"http://127.0.0.1:{unreachable.port}"), CONNECT_TIMEOUT_MS),
            ]
            for _ in range(args.timeout_runs):
                for name, env, _ in slow:
                    outcome = start_once(tools, tools["quillo"], env)
                    samples[name].append(outcome)
                    notices[name] += bool(outcome.notice)

    finally:
        if holder.poll() is None:
            holder.kill()
        holder.wait()
    requests = len(answered.requests)
    mapped = {name: median([o.mapped_ms for o in runs]) for name, runs in samples.items()}
    rss = {name: median([o.rss_kib for o in runs]) / 1024 for name, runs in samples.items()}
    statuses = {o.status for runs in samples.values() for o in runs}

    print(f"Machine: {machine}")
    print(f"Date: {started:%Y-%m-%d %H:%M %Z}; rounds: {args.runs} (A B alternating), "
          f"time-out runs: {args.timeout_runs}; page requests served: {requests}; "
          f"exit codes: {sorted(statuses)}; program: {os.path.relpath(tools['quillo'])}")
    print()
    print("| Measure | Quillo | Baseline | Result | Target |")
    print("|---|---|---|---|---|")
    ratio = mapped["answered"] / mapped["baseline"]
    print(f"| Start → mapped, page answered at once (median of {len(samples['answered'])}) "
          f"| {mapped['answered']:.1f} ms | {mapped['baseline']:.1f} ms | ×{ratio:.2f} | |")
    painted = {name: median([o.painted_ms for o in runs]) for name in ("answered", "baseline")
               for runs in [samples[name]]}
    print(f"| Start → first drawing in the main window, page answered (median of "
          f"{len(samples['answered'])}) | {painted['answered']:.1f} ms "
          f"| {painted['baseline']:.1f} ms | ×{painted['answered'] / painted['baseline']:.2f} "
          f"| ≤ ×1.30 |")
    print(f"| Peak RSS (median) | {rss['answered']:.1f} MiB | {rss['baseline']:.1f} MiB "
          f"| +{rss['answered'] - rss['baseline']:.1f} MiB | ≤ +8 MiB |")
    for name, what in (("proxy 502", "host unresolvable: proxy answers 502 at once"),
                       ("no resolver", "host unresolvable: no resolver (network namespace)")):
        if not samples[name]:
            print(f"| Start → mapped, {what} | not run: no network namespace | | | |")
            continue
        first = median([o.first_ms for o in samples[name]])
        print(f"| Start → mapped, {what} (median of {len(samples[name])}, notice "
              f"{notices[name]}/{len(samples[name])}; first window, the notice, {first:.1f} ms) "
              f"| {mapped[name]:.1f} ms | | "
              f"{mapped[name] - mapped['answered']:+.1f} ms vs answered | ≤ answered |")
    for name, what, limit in (("never answers", "server accepts, never answers", TOTAL_TIMEOUT_MS),
                              ("never connects", "connect never completes", CONNECT_TIMEOUT_MS)):
        print(f"| Start → mapped, {what} (median of {len(samples[name])}, notice "
              f"{notices[name]}/{len(samples[name])}) | {mapped[name]:.1f} ms | | "
              f"time-out {limit} ms {mapped[name] - limit:+.1f} ms | ≤ +150 ms |")
    def in_process_row(key, what, limit, short=None):
        # A benchmark the in-process run did not reach keeps its row, saying why.
        value, why = in_process.get(key, (None, "not run"))
        if value is None:
            print(f"| {short or what} | {why} | | | {limit} |")
        else:
            print(f"| {what} (QBENCHMARK, median of 9) | {value:.3f} ms | | | {limit} |")

    in_process_row("buildCatalogue", "Catalogue build: 99 radio buttons, 7 group boxes, 3 pages",
                   "≤ 20 ms", "Catalogue build")
    in_process_row("entry98IntoCodeBox",
                   f"Entry 98 ({in_process.get('entry98lines', '')}) into the code box, laid out",
                   "≤ 2 ms", "Entry 98 into the code box")
    for name, what in (("filterOnKeystroke", "a function name from one entry's code"),
                       ("filterPinyinOnKeystroke", "pinyin, syllables apart"),
                       ("filterWordsApartOnKeystroke", "two words apart in the code")):
        in_process_row(name, f"Search: all 99 entries filtered on one keystroke, {what}", "≤ 1 ms")
    in_process_row("buildSearch", "Search read in at the first Ctrl+F: captions with their "
                   "pinyin, texts folded", "", "Search read in at the first Ctrl+F")
    in_process_row("paste10Megabytes", "Search field: 10 MB pasted, cut to its most length",
                   "≤ 16 ms", "Search field: 10 MB pasted")
    for row in ("plain letters", "alternating U+202E U+200F", "emoji", "lone surrogates"):
        in_process_row(f"keystrokeOnLongestQuery:{row}",
                       f"Search field: a keystroke and a Backspace on a 256-character query of "
                       f"{row}, each with its repaint", "≤ 32 ms (16 ms a keystroke)",
                       f"Search field: keystrokes, {row}")
    command_line_rows(command_line, f"the window maps after {mapped['answered']:.1f} ms")
    for value, what, limit in (
            (provider_warm, f"Desktop search: a warm provider's answer over the bus "
                            f"(GetInitialResultSet, median of {args.runs * 30})", "≤ 2 ms"),
            (provider_cold, f"Desktop search: a cold provider's first answer, started by "
                            f"D-Bus activation (median of {args.runs})", "≤ 150 ms")):
        shown = "not run: no session bus or no provider" if value is None else f"{value:.2f} ms"
        print(f"| {what} | {shown} | | | {limit} |")
    print()
    print("Every sample (ms to mapped):")
    for name, runs in samples.items():
        if runs:
            print(f"  {name}: " + " ".join(f"{o.mapped_ms:.0f}" for o in runs))
    print("And to the main window's first drawing:")
    for name in ("answered", "baseline"):
        print(f"  {name}: " + " ".join(f"{o.painted_ms:.0f}" for o in samples[name]))


if __name__ == "__main__":
    main()
