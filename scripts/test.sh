#!/usr/bin/env bash
# Sets up this machine, builds Quillo with its tests and runs every test.
#   --sanitize   build into build-asan/ with AddressSanitizer and
#                UndefinedBehaviorSanitizer and run the same suite there
# The builds and the test runs are CMake presets (CMakePresets.json).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
preset=default
if [ "${1:-}" = "--sanitize" ]; then
  preset=sanitizers
fi
scripts/build.sh "$preset"
ctest --preset "$preset"
