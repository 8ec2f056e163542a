#!/usr/bin/env bash
# The test command: installs what is missing, checks the formatting, builds
# the test tree in build-test/ (every target, the benchmarks included, with the
# address and undefined-behaviour sanitizers; the program and the benchmarks'
# timings keep their Release build in build/) and runs every test, each GUI
# test on a virtual display of its own. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

status=0
bash scripts/install-deps.sh
bash scripts/check-format.sh || status=$?

export ORVANTO_PRESET=asan-ubsan
export ORVANTO_BUILD_DIR=${ORVANTO_TEST_BUILD_DIR:-$root/build-test}
bash scripts/build.sh
build=$ORVANTO_BUILD_DIR

# Leaks of the system's own libraries (font and toolkit caches kept for the
# process's life) are not ours; anything else fails the test that leaked.
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$root/scripts/sanitizers/leaks.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Every test in one run, as many at once as there are cores. A test labelled
# gui starts its process on a virtual display of its own, of a fixed size and
# resolution (scripts/on-virtual-display.sh), so no window covers another
# one's pixels; each ctest test there is a whole test suite in one process.
# A test labelled bench runs each benchmark of a program once at its smallest
# size.
jobs=$(nproc)
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" || status=$?
exit "$status"
