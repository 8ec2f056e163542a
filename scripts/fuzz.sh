#!/usr/bin/env bash
# Builds the libFuzzer programs with clang under the address and undefined
# behaviour sanitizers (in build-fuzz/) and runs the project file fuzzer on a
# scratch copy of the checked-in corpus. Extra arguments go to libFuzzer, for
# example: scripts/fuzz.sh -runs=1000000 -jobs=3 -workers=3
# New inputs that matter land in build-fuzz/corpus; copy the small ones that
# reach new code, and every crash input, into tests/data/ovx/fuzz-corpus/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
build=${ORVANTO_FUZZ_BUILD_DIR:-$root/build-fuzz}
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DORVANTO_FUZZ=ON -DORVANTO_BUILD_TESTS=OFF -DORVANTO_BUILD_BENCHMARKS=OFF
fi
cmake --build "$build" --target projectfile_fuzzer -j"${ORVANTO_FUZZ_BUILD_JOBS:-3}"

mkdir -p "$build/corpus"
cp -n tests/data/ovx/fuzz-corpus/* "$build/corpus/" 2>/dev/null || true
"$build/fuzz/projectfile_fuzzer" -dict=fuzz/projectfile.dict -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$@" \
  "$build/corpus"
