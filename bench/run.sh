#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/) and runs them. Arguments
# pick figures: compile, scan, startup, report; none runs them all.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${DURVAN_BENCH_BUILD:-$repo/build-bench}

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DDURVAN_BUILD_BENCH=ON -DDURVAN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target durvan_bench >/dev/null
exec "$build/bench/durvan_bench" "$@"
