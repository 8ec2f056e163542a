#!/usr/bin/env bash
# Builds the program and what it links (not the tests and benchmarks) and
# starts Orvanto Project Manager; a project file given as the argument is
# opened at start-up (further arguments are ignored).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/build.sh --target orvanto
build=${ORVANTO_BUILD_DIR:-$root/build}
program="$build/src/orvanto"
if [[ ! -x "$program" ]]; then
  echo "The build made no program at $program" >&2
  exit 1
fi
exec "$program" "$@"
