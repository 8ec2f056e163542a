#!/usr/bin/env bash
# Builds everything and starts Orvanto Project Manager; a project file given as
# the argument is opened at start-up.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/build.sh
build=${ORVANTO_BUILD_DIR:-$root/build}
program="$build/src/orvanto"
if [[ ! -x "$program" ]]; then
  echo "Built the scheduling library, its tests and benchmarks."
  echo "The program window comes with the application shell; there is no program to start yet."
  exit 0
fi
exec "$program" "$@"
