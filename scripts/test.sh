#!/usr/bin/env bash
# The test command: installs what is missing, builds everything and runs every
# test (GUI tests under a virtual display). Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/build.sh
build=${ORVANTO_BUILD_DIR:-$root/build}
jobs=$(nproc)
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
