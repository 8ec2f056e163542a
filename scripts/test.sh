#!/usr/bin/env bash
# The test command: installs what is missing, builds everything and runs every
# test (GUI tests under a virtual display). Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/build.sh
build=${ORVANTO_BUILD_DIR:-$root/build}
jobs=$(nproc)
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE gui "$@" || status=$?

# Tests labelled gui open real windows: they get one virtual screen of a fixed
# size and resolution, so that what they read back does not depend on the host,
# and run one at a time, so that no window covers another one's pixels.
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  ctest --test-dir "$build" --output-on-failure -L gui "$@" || status=$?
exit "$status"
