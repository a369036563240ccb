#!/usr/bin/env bash
# Installs what is missing (every recognition language too), builds the
# program and starts it with the given arguments: run.sh [-a] [-g] file.unp ...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh scripts/packages.txt scripts/packages-languages.txt

build="${QUILLORA_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" --target QuilloraTavlo
exec "$build/program/QuilloraTavlo" "$@"
