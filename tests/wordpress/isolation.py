"""Runs the test inside network and mount namespaces of its own, where only
the loopback is up and a hosts file of the test's own sends a few named
hosts to the loopback: whatever a snippet tries to reach elsewhere fails at
once, and no name can be looked up anywhere but in that hosts file.

The test runs there as the first process of a PID namespace, under a small
supervisor that stays outside: the servers it starts end with it, and its
temporary files live on a tmpfs of the namespace's own, mounted on one
empty folder that the supervisor, or after a SIGKILL of the supervisor a
sweeper, removes. Whatever ends the test, a signal, a time-out, a crash,
leaves no server, mount or folder behind."""

import os
import signal
import socket
import subprocess
import sys
import tempfile

import tied

SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests
_MARK = "QUILLO_WORDPRESS_ISOLATED"
_TEMP = "QUILLO_WORDPRESS_TEMP"


def enter_private_network(local_hosts=()):
    """Re-runs this program inside the namespaces; returns once inside,
    with local_hosts resolving to 127.0.0.1. The calling process stays
    outside and only waits: it exits with the test's code."""
    if os.environ.get(_MARK) == "1":
        subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=0755", "quillo-wp", os.environ[_TEMP]], check=True)
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
        _private_hosts(local_hosts)
        _check_no_way_out()
        return
    # As root new namespaces are all it takes; anyone else maps themselves
    # to root in a user namespace first, where the system allows that.
    extra = ["--net"] if os.geteuid() == 0 else ["--map-root-user", "--net"]
    command = tied.namespaces(*extra)
    if subprocess.run(command + ["true"], capture_output=True).returncode != 0:
        print("skipped: cannot create network, mount and PID namespaces here (needs root or user namespaces)")
        sys.exit(SKIP)
    sys.stdout.flush()
    folder = tempfile.mkdtemp(prefix="quillo-wp-")
    alive = _sweep_after(folder)
    test = tied.popen(command + [sys.executable, *sys.argv], pass_fds=[alive],
                      env=dict(os.environ, TMPDIR=folder, **{_MARK: "1", _TEMP: folder}))
    os.close(alive)
    ended_by = []

    def end(signum, frame):
        ended_by.append(signum)
        test.kill()  # unshare's --kill-child takes the namespace with it

    for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(signum, end)
    code = test.wait()
    try:
        os.rmdir(folder)
    except FileNotFoundError:
        pass  # the sweeper was first
    if ended_by:
        signal.signal(ended_by[0], signal.SIG_DFL)
        os.kill(os.getpid(), ended_by[0])
    sys.exit(code if code >= 0 else 128 - code)


def _sweep_after(folder):
    """Starts a sweeper, a process of its own session, that removes the
    empty folder once nobody holds the returned descriptor any more: the
    supervisor, unshare and the test keep it open, so a SIGKILL of all
    three still ends with the folder gone."""
    readable, writable = os.pipe()
    os.set_inheritable(writable, True)
    if os.fork() == 0:
        try:
            os.setsid()
            if os.fork() == 0:
                os.close(writable)
                null = os.open(os.devnull, os.O_RDWR)
                for standard in (0, 1, 2):
                    os.dup2(null, standard)
                os.read(readable, 1)
                try:
                    os.rmdir(folder)
                except OSError:
                    pass
        finally:
            os._exit(0)
    os.close(readable)
    os.wait()
    return writable


def _private_hosts(local_hosts):
    descriptor, path = tempfile.mkstemp(prefix="quillo-hosts-")
    with os.fdopen(descriptor, "w") as hosts:
        hosts.write("127.0.0.1 localhost " + " ".join(local_hosts) + "\n::1 localhost\n")
    try:
        # Seen only inside this mount namespace, gone with it.
        subprocess.run(["mount", "--bind", path, "/etc/hosts"], check=True)
    finally:
        os.unlink(path)


def _check_no_way_out():
    try:
        socket.getaddrinfo("www.quillo.example", 80)
    except socket.gaierror:
        pass
    else:
        raise RuntimeError("a name outside the hosts file resolved inside the namespace")
    with socket.socket() as s:
        s.settimeout(5)
        try:
            s.connect(("192.0.2.1", 80))
        except OSError:
            return
    raise RuntimeError("a connection left the namespace")
