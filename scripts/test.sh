#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh

build="${QUILLORA_BUILD_DIR:-build}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_WERROR="$werror"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The benchmarks are not timed here: one short pass over the smallest case of
# each benchmark shows they still run (the large cases take minutes).
for bench in "$build"/bench/*_bench; do
    [ -x "$bench" ] || continue
    smallest=$("$bench" --benchmark_list_tests | awk '{
        family = $0; sub(/\/[^\/]*$/, "", family)
        if (!(family in seen)) { seen[family] = 1; printf "%s^%s$", (n++ ? "|" : ""), $0 }
    }')
    "$bench" --benchmark_min_time=0.01 --benchmark_filter="$smallest" > /dev/null
done
