#!/usr/bin/env bash
# Configures and builds Quillo with a CMake preset (CMakePresets.json).
#   scripts/build.sh [PRESET] [CMAKE ARGS...]
# PRESET is default (build/, the default), sanitizers (build-asan/), fuzz
# (build-fuzz/), bench (build-bench/) or no-update-check (build-noupdate/);
# the folder's name picks its preset too. Further arguments go to CMake's
# configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
case $preset in
  build) preset=default ;;
  build-asan) preset=sanitizers ;;
  build-fuzz) preset=fuzz ;;
  build-bench) preset=bench ;;
  build-noupdate) preset=no-update-check ;;
esac
cmake --preset "$preset" "$@"
cmake --build --preset "$preset"
