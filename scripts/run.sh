#!/usr/bin/env bash
# Sets up this machine, builds Quillo (the default preset, into build/) and
# starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
exec build/bin/quillo
