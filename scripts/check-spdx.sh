#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the project names its licence in its first lines
# (after a "#!" line): C++ sources and headers, CMake files and scripts.
# Lists the files that do not and fails when there is any.
set -uo pipefail
cd "$(dirname "$0")/.."
missing=0
while IFS= read -r -d '' file; do
  if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "no SPDX line: $file"
    missing=1
  fi
done < <(if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.cpp' '*.h' '*.inc' '*CMakeLists.txt' '*.cmake' '*.sh' '.ci/run'
else  # an unpacked source tree without its history
  find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \
    -o -name CMakeLists.txt -o -name '*.cmake' -o -name '*.sh' -o -path ./.ci/run \) -print0
fi)
exit "$missing"
