#!/usr/bin/env bash
# Installs what is missing, then configures and builds the whole project in
# build/ (Release, Ninja, ccache). ORVANTO_BUILD_DIR names another folder and
# ORVANTO_CONFIGURE_ARGS adds CMake settings for its first configuration (the
# test command builds its own sanitizer tree this way). Extra arguments go to
# the build tool.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

# ccache only hits across clones in other folders with these two settings.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}

build=${ORVANTO_BUILD_DIR:-$root/build}
if [[ ! -f "$build/build.ninja" ]]; then
  # shellcheck disable=SC2086 # the extra settings are separate words
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTO_WERROR=ON ${ORVANTO_CONFIGURE_ARGS:-}
fi
cmake --build "$build" "$@"
