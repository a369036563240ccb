#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for a fixed time
# (default 20 s; first argument overrides). Any crash fails the run.
#
# At most half the usable cores' worth of targets run at once (at least one);
# the rest wait their turn. On a busy machine every running target then keeps
# a core to itself, so an input is only timed out when it is really slow.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${1:-20}"
build="${QUILLORA_FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORA_FUZZ=ON \
    -DQUILLORA_WERROR=ON
cmake --build "$build"

# nproc honours the CPU affinity, so `taskset -c 0-7` counts 8 cores.
cores="$(nproc)"
parallel=$((cores / 2))
[ "$parallel" -ge 1 ] || parallel=1

names=()
while read -r target; do
    [ -n "$target" ] || continue
    names+=("$target")
done < "$build/fuzz-targets.txt"
echo "fuzz: ${#names[@]} targets, ${seconds} s each, ${parallel} at a time on ${cores} cores"

# Each run leaves its exit status in a file, so the results can be reported
# in target order whatever order the runs finish in.
run_target() {
    local target="$1"
    local corpus="$build/corpus/$target"
    local seeds=()
    mkdir -p "$corpus"
    [ -d "fuzz/seeds/$target" ] && seeds=("$root/fuzz/seeds/$target")
    local rc=0
    (cd "$build" && "./fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        "corpus/$target" "${seeds[@]}" > "fuzz-$target.log" 2>&1) || rc=$?
    echo "$rc" > "$build/fuzz-$target.status"
}

running=0
for target in "${names[@]}"; do
    rm -f "$build/fuzz-$target.status"
    if [ "$running" -ge "$parallel" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    run_target "$target" &
    running=$((running + 1))
done
wait || true

status=0
for target in "${names[@]}"; do
    rc="$(cat "$build/fuzz-$target.status" 2>/dev/null || echo missing)"
    if [ "$rc" = 0 ]; then
        echo "fuzz $target: ok"
    else
        echo "fuzz $target: FAILED ($rc)"
        tail -n 40 "$build/fuzz-$target.log"
        status=1
    fi
done
exit $status
