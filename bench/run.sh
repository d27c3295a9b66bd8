#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/) and runs them. Arguments
# pick figures: display (the real-display figures: click to box, start-up and
# memory), compile, scan, startup, report (offscreen); none runs them all.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${DURVAN_BENCH_BUILD:-$repo/build-bench}

mkdir -p "$build"
if ! { cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DDURVAN_BUILD_BENCH=ON -DDURVAN_BUILD_TESTS=OFF &&
       cmake --build "$build" --target durvan_bench durvan_display_bench durvan_wine_bench; } >"$build/bench-build.log" 2>&1; then
    cat "$build/bench-build.log" >&2
    exit 1
fi

display=0
offscreen=()
for figure in "$@"; do
    if [ "$figure" = display ]; then display=1; else offscreen+=("$figure"); fi
done
if [ $# -eq 0 ]; then
    display=1
fi
if [ $# -eq 0 ] || [ ${#offscreen[@]} -gt 0 ]; then
    "$build/bench/durvan_bench" "${offscreen[@]}"
fi
if [ $display -eq 1 ]; then
    "$build/bench/durvan_display_bench"
fi
