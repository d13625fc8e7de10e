#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lint: clang-format over every tracked C++ file, then clang-tidy (the repo's .clang-tidy)
# over the libraries, the tools and the demo. Fails on any finding.
# Usage: scripts/lint.sh [BUILD_DIR]   (a configured tree with compile_commands.json;
# default build/). LUMENTO_LINT_JOBS sets the number of parallel clang-tidy runs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_dir=${1:-build}
jobs=${LUMENTO_LINT_JOBS:-$(nproc)}
if [ ! -f "$build_dir/compile_commands.json" ]; then
    echo "error: $build_dir/compile_commands.json is missing: configure and build that tree first" >&2
    exit 2
fi

echo "clang-format: checking every tracked C++ file"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# clang-tidy runs clang's front end on GCC's command lines: drop the flags it does not know.
tidy_db=$(mktemp -d)
trap 'rm -rf "$tidy_db"' EXIT
python3 - "$build_dir/compile_commands.json" "$tidy_db/compile_commands.json" <<'PY'
import json, sys
gcc_only = {"-fvect-cost-model=cheap": None, "-Wshadow=local": "-Wshadow-uncaptured-local"}
entries = json.load(open(sys.argv[1]))
for entry in entries:
    words = entry["command"].split(" ")
    entry["command"] = " ".join(gcc_only.get(w, w) for w in words if gcc_only.get(w, w) is not None)
json.dump(entries, open(sys.argv[2], "w"))
PY

echo "clang-tidy: the libraries, the tools and the demo ($jobs at a time)"
git ls-files -z -- 'platform/*.cpp' 'helpers/*.cpp' 'controls/*.cpp' 'tools/*.cpp' 'demo/*.cpp' \
    | xargs -0 -n 2 -P "$jobs" clang-tidy -p "$tidy_db" --quiet
echo "lint: clean"
