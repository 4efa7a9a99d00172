#!/usr/bin/env bash
# Builds the program, the bare baseline window and command, the outside
# watcher and the in-process benchmarks into build-bench/ (Release, the bench
# preset), then measures Quillo's start-up against the baseline on an X server
# of its own and prints the table (bench/bench.py). Arguments go to bench.py:
# --runs N, --timeout-runs N, --display N (default 95).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh bench >/dev/null
exec python3 bench/bench.py --build build-bench "$@"
