#!/usr/bin/env bash
# Installs what is missing, then configures and builds the whole project in
# build/ (Release, Ninja, ccache). Extra arguments go to the build tool.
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
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTO_WERROR=ON
fi
cmake --build "$build" "$@"
