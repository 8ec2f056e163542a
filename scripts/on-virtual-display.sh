#!/usr/bin/env bash
# Runs a command on a virtual display of its own and answers its exit status:
#
#   scripts/on-virtual-display.sh core_gui_tests --gtest_filter='FileMenu.*'
#
# ctest starts every windowed test program through this, so that programs run
# side by side never cover one another's pixels, take one another's focus or
# share a clipboard. The screen is fixed (1280x1024, 24 bits, 96 dpi) so that
# what a test reads back does not depend on the host. Xvfb itself picks a free
# display number and tells it on a pipe (-displayfd): it takes the number's
# lock file before it answers, so servers started at the same moment never
# choose the same one, which guessing a number beforehand (xvfb-run -a) can.
set -uo pipefail

scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvanto-display.XXXXXX")
server=
finish() {
  if [[ -n "$server" ]]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

mkfifo "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$scratch/display" 2>"$scratch/server.log" &
server=$!
# The read ends with the number, or empty when the server ended without one.
number=
read -r number <"$scratch/display"
if [[ ! "$number" =~ ^[0-9]+$ ]]; then
  echo "The virtual display did not start:" >&2
  cat "$scratch/server.log" >&2
  exit 1
fi

# The toolkit would otherwise prefer a Wayland session the host may have.
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11
export DISPLAY=":$number"
"$@"
