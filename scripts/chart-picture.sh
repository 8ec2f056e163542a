#!/usr/bin/env bash
# Builds the chart picture tool (Release, in build/ or ORVANTO_BUILD_DIR) and
# writes the generated 100,000-activity chart with its timescale as a
# 1920 x 1080 PNG to the path given (default chart.png), for a person to look
# at what the chart's tests only measure. With a second path, also the network
# view of a generated 10,000-activity schedule with its line-number gutter.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

picture=$(realpath -m "${1:-chart.png}")
network=${2:+$(realpath -m "$2")}
bash scripts/build.sh --target chartbackground_picture -j2
build=${ORVANTO_BUILD_DIR:-$root/build}
exec "$build/bench/chartbackground_picture" "$picture" ${network:+"$network"}
