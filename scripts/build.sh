#!/usr/bin/env bash
# Installs what is missing, then configures and builds the whole project with
# the CMake preset ORVANTO_PRESET (default "release": Release, Ninja, ccache,
# in build/; the test command asks for "asan-ubsan", in build-test/).
# ORVANTO_BUILD_DIR names another folder. Extra arguments go to the build tool.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

# ccache only hits across clones in other folders with these two settings.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}

preset=${ORVANTO_PRESET:-release}
case "$preset" in
  asan-ubsan) build=${ORVANTO_BUILD_DIR:-$root/build-test} ;;
  *) build=${ORVANTO_BUILD_DIR:-$root/build} ;;
esac
if [[ ! -f "$build/build.ninja" ]]; then
  cmake --preset "$preset" -S "$root" -B "$build"
fi
cmake --build "$build" "$@"
