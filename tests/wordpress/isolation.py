"""Runs the test inside network and mount namespaces of its own, where only
the loopback is up and a hosts file of the test's own sends a few named
hosts to the loopback: whatever a snippet tries to reach elsewhere fails at
once, and no name can be looked up anywhere but in that hosts file."""

import os
import socket
import subprocess
import sys
import tempfile

SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests
_MARK = "QUILLO_WORDPRESS_ISOLATED"


def enter_private_network(local_hosts=()):
    """Re-runs this program inside the namespaces; returns once inside,
    with local_hosts resolving to 127.0.0.1."""
    if os.environ.get(_MARK) == "1":
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
        _private_hosts(local_hosts)
        _check_no_way_out()
        return
    # As root new namespaces are all it takes; anyone else maps themselves
    # to root in a user namespace first, where the system allows that.
    command = ["unshare", "--net", "--mount"]
    if os.geteuid() != 0:
        command.insert(1, "--map-root-user")
    if subprocess.run(command + ["true"], capture_output=True).returncode != 0:
        print("skipped: cannot create network and mount namespaces here (needs root or user namespaces)")
        sys.exit(SKIP)
    os.execvpe(command[0], command + ["--", sys.executable, *sys.argv], dict(os.environ, **{_MARK: "1"}))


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
