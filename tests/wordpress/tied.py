"""Processes that end with the test, however it ends.

A command runs under `unshare --mount --pid --kill-child`: its mounts live
in a mount namespace of its own and its processes in a PID namespace whose
first process is the command. unshare itself dies with the process that
started it (PR_SET_PDEATHSIG), even one killed with SIGKILL, and takes the
command with it; when the command ends, the kernel ends every process left
in its PID namespace, and its mounts go with the last of them.
"""

import ctypes
import os
import select
import signal
import subprocess
import time

_PR_SET_PDEATHSIG = 1


def _die_with(parent):
    def preexec():
        libc = ctypes.CDLL(None, use_errno=True)
        if libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL) != 0:
            os._exit(126)
        if os.getppid() != parent:  # the parent was gone before the prctl
            os._exit(126)
    return preexec


def namespaces(*extra):
    """The unshare command line for a command whose processes and mounts end
    with it; extra adds namespaces such as --net or --map-root-user."""
    return ["unshare", *extra, "--mount", "--propagation", "private", "--pid", "--kill-child", "--"]


def popen(argv, **options):
    """Starts argv (a namespaces() command line) so that it ends when this
    process does."""
    return subprocess.Popen(argv, preexec_fn=_die_with(os.getpid()), **options)


def run(argv, what, *, stall_seconds, limit_seconds):
    """Runs argv, its output collected; raises RuntimeError with the end of
    the output when it fails, says nothing for stall_seconds or runs past
    limit_seconds. Whatever stops the run, its processes end with it."""
    process = popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = bytearray()
    started = last = time.monotonic()
    try:
        while True:
            now = time.monotonic()
            if now - started > limit_seconds:
                raise RuntimeError(f"{what} did not finish within {limit_seconds} s:\n{_tail(output)}")
            if now - last > stall_seconds:
                raise RuntimeError(f"{what} printed nothing for {stall_seconds} s and was stopped; "
                                   f"is the mirror reachable?\n{_tail(output)}")
            ready, _, _ = select.select([process.stdout], [], [], 1)
            if ready:
                data = os.read(process.stdout.fileno(), 65536)
                if not data:
                    break
                output += data
                last = time.monotonic()
        code = process.wait()
    finally:
        if process.poll() is None:
            process.kill()  # --kill-child takes the namespace's processes with it
            process.wait()
        process.stdout.close()
    if code != 0:
        raise RuntimeError(f"{what} failed ({code}):\n{_tail(output)}")
    return output.decode(errors="replace")


def _tail(output):
    return output[-3000:].decode(errors="replace")
