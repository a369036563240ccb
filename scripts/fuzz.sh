#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for a fixed time
# (default 20 s; first argument overrides). Any crash fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${1:-20}"
build="${QUILLORA_FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_FUZZ=ON \
    -DQUILLORA_WERROR=ON
cmake --build "$build"

status=0
pids=()
names=()
while read -r target; do
    [ -n "$target" ] || continue
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    seeds=()
    [ -d "fuzz/seeds/$target" ] && seeds=("fuzz/seeds/$target")
    (cd "$build" && "./fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        "corpus/$target" "${seeds[@]/#/$root/}" > "fuzz-$target.log" 2>&1) &
    pids+=($!)
    names+=("$target")
done < "$build/fuzz-targets.txt"

for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz ${names[$i]}: ok"
    else
        echo "fuzz ${names[$i]}: FAILED"
        tail -n 40 "$build/fuzz-${names[$i]}.log"
        status=1
    fi
done
exit $status
