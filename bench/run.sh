#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/) and runs them. Arguments
# pick figures: compile, scan, startup, report; none runs them all.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${DURVAN_BENCH_BUILD:-$repo/build-bench}

mkdir -p "$build"
if ! { cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DDURVAN_BUILD_BENCH=ON -DDURVAN_BUILD_TESTS=OFF &&
       cmake --build "$build" --target durvan_bench; } >"$build/bench-build.log" 2>&1; then
    cat "$build/bench-build.log" >&2
    exit 1
fi
exec "$build/bench/durvan_bench" "$@"
