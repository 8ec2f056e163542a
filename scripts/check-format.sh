#!/usr/bin/env bash
# Fails, listing them, when tracked C++ files differ from what clang-format
# makes of them with the project's .clang-format, or when two headers share a
# file name: headers are found through several include roots, so a shared name
# could let an include pick the wrong one.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

report=$(git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror 2>&1 || true)
unformatted=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' <<<"$report" | sort -u)
if [[ -n "$unformatted" ]]; then
  echo "Not formatted with clang-format (run: clang-format -i <file>):"
  printf '  %s\n' $unformatted
  status=1
fi

shared=$(git ls-files '*.h' '*.h.in' | sed 's|.*/||; s|\.in$||' | sort | uniq -d)
if [[ -n "$shared" ]]; then
  echo "Header names used more than once (rename one of each):"
  for name in $shared; do
    git ls-files '*.h' '*.h.in' | grep -E "(^|/)${name//./\\.}(\.in)?$" | sed 's/^/  /'
  done
  status=1
fi
exit "${status:-0}"
