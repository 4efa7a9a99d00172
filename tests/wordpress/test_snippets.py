#!/usr/bin/env python3
"""Every snippet of the catalogue on a real WordPress: each entry in a theme
of its own on Debian's WordPress, MariaDB and PHP, with the front end, the
feed, the log-in page and the dashboard requested and the entry's effects
probed. Prints a table of verdicts when an entry fails.

The texts come from the program itself (`quillo --list --json`), or from a
file holding that command's output. The stack is Debian 12's packages (this
system's) or Debian 13's, in a root that debian_root.py makes and keeps.
"""

import argparse
import json
import subprocess
import sys
import tempfile
import time

import debian_root
import isolation
import theme
from harness import Harness
from services import WEB_HOSTS, Services
from wordpress_site import Site
import verdict


def catalogue(args):
    if args.catalogue:
        with open(args.catalogue, encoding="utf-8") as file:
            return json.load(file)
    output = subprocess.run([args.quillo, "--list", "--json"], capture_output=True, timeout=60)
    if output.returncode != 0:
        sys.exit(f"{args.quillo} --list --json failed ({output.returncode}): {output.stderr.decode(errors='replace')}")
    return json.loads(output.stdout)


def wanted(numbers):
    """"1-98" or "17,73" -> set of numbers; None for all."""
    if not numbers:
        return None
    result = set()
    for part in numbers.split(","):
        first, _, last = part.partition("-")
        result.update(range(int(first), int(last or first) + 1))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--quillo", help="the program, asked for its catalogue with --list --json")
    source.add_argument("--catalogue", help="a file holding the output of quillo --list --json")
    parser.add_argument("--entries", help="only these entries, e.g. 17,72-81")
    parser.add_argument("--stack", choices=debian_root.STACKS, default="12",
                        help="the Debian release whose WordPress, PHP and MariaDB to use")
    parser.add_argument("-v", "--verbose", action="store_true", help="print the table even when all pass")
    args = parser.parse_args()

    stack = debian_root.stack(args.stack)
    isolation.enter_private_network(WEB_HOSTS)
    entries = [e for e in catalogue(args) if e["kind"] == "snippet"]
    by_number = {e["number"]: e for e in entries}
    only = wanted(args.entries)
    if only:
        entries = [e for e in entries if e["number"] in only]
    if not entries:
        sys.exit("no snippet entries to try: the catalogue came back empty")

    started = time.monotonic()
    verdicts = []
    with Services() as services, tempfile.TemporaryDirectory(prefix="quillo-wp-") as folder, Site(folder, stack) as site:
        harness = Harness(site, services)
        harness.run_baseline([e["number"] for e in entries])
        print(f"{stack.name}: site up (WordPress {site.wordpress_version}), baseline taken: "
              f"{time.monotonic() - started:.0f} s", flush=True)
        for e in entries:
            companions = [theme.Entry(n, by_number[n]["text"]) for n in theme.COMPANIONS.get(e["number"], [])]
            began = time.monotonic()
            result = harness.run(theme.Entry(e["number"], e["text"], companions=companions,
                                             deprecated=e["deprecated"]), e["caption"])
            verdicts.append(result)
            print(f"entry {result.number}: {'pass' if result.passed else 'FAIL'} "
                  f"({time.monotonic() - began:.1f} s)", flush=True)

    failed = [v for v in verdicts if not v.passed]
    if failed or args.verbose:
        print(verdict.table(verdicts))
    print(f"{len(verdicts) - len(failed)} of {len(verdicts)} entries pass; "
          f"{time.monotonic() - started:.0f} s in all")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
