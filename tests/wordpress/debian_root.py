"""A Debian 13 (trixie) root with today's WordPress, PHP and MariaDB, for
running the same test on the stack that theme writers use now.

debootstrap makes it from the Debian mirror that apt already uses here,
and apt inside it installs the packages. It is kept in a cache folder
(~/.cache/quillo/trixie-root, or under $XDG_CACHE_HOME) and made again
when it is missing, older than MAX_AGE_DAYS, or was made for another
package list or mirror. Making it needs root and the network; the test
makes it before it enters its namespaces.

debootstrap and apt run in mount and PID namespaces of their own
(tied.py): the /proc and /sys they mount in the new root vanish with them
however the making stops, so a half-made root holds no mount and can be
removed without reaching outside it.
"""

import contextlib
import errno
import fcntl
import json
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

import tied

SUITE = "trixie"
PACKAGES = ["wordpress", "mariadb-server", "php8.4-cli", "php8.4-mysql", "php8.4-gd", "php8.4-xml",
            "php8.4-mbstring", "php8.4-curl", "php8.4-intl"]
# Security fixes reach the mirror's suite with each point release: a week
# old root is new enough for a test, and making it takes a few minutes.
MAX_AGE_DAYS = 7
# How long to wait for another run making the root, for a step that prints
# nothing (a stalled mirror), and for a whole step.
LOCK_SECONDS = 45 * 60
STALL_SECONDS = 5 * 60
STEP_SECONDS = 40 * 60
_STAMP = ".quillo-root.json"
_SOURCES = [Path("/etc/apt/sources.list"), *sorted(Path("/etc/apt/sources.list.d").glob("*.list")),
            *sorted(Path("/etc/apt/sources.list.d").glob("*.sources"))]


class Unavailable(Exception):
    """The root cannot be had here; the reason says why."""


def cache_folder():
    base = os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache"
    return Path(base) / "quillo" / "trixie-root"


def debian_mirror(sources=None):
    """The address of the Debian archive that apt uses here: the first
    source with a suite that is neither a security nor an update suite."""
    for path in sources if sources is not None else _SOURCES:
        try:
            text = path.read_text()
        except OSError:
            continue
        if path.suffix == ".sources":
            for stanza in re.split(r"\n\s*\n", text):
                fields = dict(re.findall(r"^(\w[\w-]*):\s*(.*)$", stanza, re.M))
                if "deb" in fields.get("Types", "").split() and _main_suite(fields.get("Suites", "").split()):
                    return fields["URIs"].split()[0]
        else:
            for line in text.splitlines():
                words = re.sub(r"\[[^]]*\]", "", line.split("#", 1)[0]).split()
                if len(words) >= 3 and words[0] == "deb" and _main_suite(words[2:3]):
                    return words[1]
    raise Unavailable("no Debian mirror among apt's sources")


def _main_suite(suites):
    return any(not re.search(r"-(security|updates|backports)$", s) for s in suites)


def _wanted(mirror):
    return {"suite": SUITE, "mirror": mirror, "packages": PACKAGES}


def _fresh(root, mirror):
    try:
        stamp = root / _STAMP
        return (json.loads(stamp.read_text()) == _wanted(mirror)
                and time.time() - stamp.stat().st_mtime < MAX_AGE_DAYS * 86400)
    except (OSError, ValueError):
        return False


def _mount_points():
    """Every mount point this process sees (/proc/self/mountinfo)."""
    with open("/proc/self/mountinfo") as mountinfo:
        return [Path(re.sub(r"\\([0-7]{3})", lambda m: chr(int(m.group(1), 8)), line.split()[4]))
                for line in mountinfo]


def remove_tree(tree):
    """Removes a half-made or stale root, refusing when anything is mounted
    in it: a mount found there belongs to someone else."""
    if not os.path.lexists(tree):
        return
    tree = Path(os.path.realpath(tree))
    mounted = [point for point in _mount_points() if point == tree or tree in point.parents]
    if mounted:
        raise RuntimeError(f"{tree} is not removed: {mounted[0]} is mounted in it "
                           f"(umount --recursive {mounted[0]} first)")
    subprocess.run(["rm", "-rf", "--one-file-system", "--", str(tree)], check=True)


def _make(root, mirror, debootstrap, stall_seconds):
    started = time.monotonic()
    isolated = tied.namespaces()
    tied.run(isolated + [debootstrap, "--variant=minbase", SUITE, str(root), mirror], "debootstrap",
             stall_seconds=stall_seconds, limit_seconds=STEP_SECONDS)
    print(f"trixie root made: {time.monotonic() - started:.0f} s", flush=True)
    # Installing a server package must not start it.
    policy = root / "usr/sbin/policy-rc.d"
    policy.write_text("#!/bin/sh\nexit 101\n")
    policy.chmod(0o755)
    install = (f"mount -t proc proc {root}/proc && "
               f"chroot {root} env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "
               + " ".join(PACKAGES) + f" && chroot {root} apt-get clean")
    tied.run(isolated + ["sh", "-c", install], "installing the packages in the trixie root",
             stall_seconds=stall_seconds, limit_seconds=STEP_SECONDS)
    (root / _STAMP).write_text(json.dumps(_wanted(mirror)))
    print(f"trixie packages installed: {time.monotonic() - started:.0f} s in all", flush=True)


def _lock(lock, seconds):
    """Waits for another run that makes the root, at most seconds."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return
        except OSError as error:
            if error.errno not in (errno.EAGAIN, errno.EACCES):
                raise
        if time.monotonic() > deadline:
            raise RuntimeError(f"another run held {lock.name} for {seconds} s while making the root; "
                               "is it stuck?")
        time.sleep(1)


def ensure(debootstrap="debootstrap", *, lock_seconds=LOCK_SECONDS, stall_seconds=STALL_SECONDS):
    """The root, made first where it is missing or stale."""
    if os.geteuid() != 0:
        raise Unavailable("making and entering the Debian 13 root needs root")
    if not shutil.which(debootstrap):
        raise Unavailable("debootstrap is not installed (scripts/setup.sh installs it)")
    mirror = debian_mirror()
    root = cache_folder()
    root.parent.mkdir(parents=True, exist_ok=True)
    with open(root.parent / "trixie-root.lock", "w") as lock:
        _lock(lock, lock_seconds)  # one maker at a time; the others wait and use it
        if _fresh(root, mirror):
            return root
        print(f"making the trixie root in {root} from {mirror}", flush=True)
        new = root.with_name(root.name + ".new")
        for stale in (new, root):
            remove_tree(stale)
        try:
            _make(new, mirror, debootstrap, stall_seconds)
        except BaseException:
            with contextlib.suppress(OSError, RuntimeError, subprocess.CalledProcessError):
                remove_tree(new)
            raise
        new.rename(root)
        return root


STACKS = ("12", "13")


def stack(release):
    """The stack a test runs on, by Debian release: "12" is this system's
    own packages, "13" the root, made first when due. Skips the test, with
    the reason, where the root cannot be had. Call it before entering the
    namespaces: making the root needs the network."""
    from isolation import SKIP
    from wordpress_site import DEBIAN_12, debian_13

    if release == "12":
        return DEBIAN_12
    try:
        return debian_13(ensure())
    except Unavailable as reason:
        print(f"skipped: {reason}")
        sys.exit(SKIP)


if __name__ == "__main__":
    # By hand: makes the root when it is due and says where it is.
    try:
        print(ensure())
    except Unavailable as reason:
        sys.exit(f"no root: {reason}")
    except RuntimeError as error:
        sys.exit(f"making the root failed: {error}")
