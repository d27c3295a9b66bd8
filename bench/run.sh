#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/) and runs them. Arguments
# pick figures: display (the real-display figures: click to box, start-up and
# memory), windows (Durvan.exe's start-up under Wine, cross-built in
# build-bench-windows/), wine (the click on "Kompiluj" under Wine with the
# Windows Free Pascal), ping (the report window answering pings on a real
# display while it loads and searches), wine-ping (the same for Durvan.exe's
# windows under Wine), compile, scan, startup, report
# (offscreen); none runs them all.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${DURVAN_BENCH_BUILD:-$repo/build-bench}
windows_build=${DURVAN_BENCH_WINDOWS_BUILD:-$repo/build-bench-windows}

mkdir -p "$build"
if ! { cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DDURVAN_BUILD_BENCH=ON -DDURVAN_BUILD_TESTS=OFF &&
       cmake --build "$build" --target durvan_bench durvan_display_bench durvan_wine_bench \
                                     durvan_wine_click_bench durvan_ping_bench; } >"$build/bench-build.log" 2>&1; then
    cat "$build/bench-build.log" >&2
    exit 1
fi

display=0
windows=0
wine=0
ping=0
wine_ping=0
offscreen=()
for figure in "$@"; do
    case $figure in
        display) display=1 ;;
        windows) windows=1 ;;
        wine) wine=1 ;;
        ping) ping=1 ;;
        wine-ping) wine_ping=1 ;;
        *) offscreen+=("$figure") ;;
    esac
done
if [ $# -eq 0 ]; then
    display=1
    windows=1
    wine=1
    ping=1
    wine_ping=1
fi
if [ $# -eq 0 ] || [ ${#offscreen[@]} -gt 0 ]; then
    "$build/bench/durvan_bench" "${offscreen[@]}"
fi
if [ $display -eq 1 ]; then
    "$build/bench/durvan_display_bench"
fi
if [ $ping -eq 1 ]; then
    "$build/bench/durvan_ping_bench"
fi
if [ $windows -eq 1 ]; then
    mkdir -p "$windows_build"
    if ! { cmake -S "$repo" -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
               -DCMAKE_BUILD_TYPE=Release -DDURVAN_BUILD_BENCH=ON -DDURVAN_BUILD_TESTS=OFF &&
           cmake --build "$windows_build" --target Durvan bench_minimal_win32; } >"$windows_build/bench-build.log" 2>&1; then
        cat "$windows_build/bench-build.log" >&2
        exit 1
    fi
    DURVAN_BENCH_WINDOWS_BUILD=$windows_build "$build/bench/durvan_wine_bench"
fi
# The click under Wine: Durvan.exe and the small program that finds its button,
# from the same cross-build, with the Windows Free Pascal of tools/windows_fpc.sh.
if [ $wine -eq 1 ]; then
    mkdir -p "$windows_build"
    if ! { cmake -S "$repo" -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
               -DCMAKE_BUILD_TYPE=Release -DDURVAN_BUILD_BENCH=ON -DDURVAN_BUILD_TESTS=OFF &&
           cmake --build "$windows_build" --target Durvan bench_button_place bench_compiler_start; } >"$windows_build/bench-build.log" 2>&1; then
        cat "$windows_build/bench-build.log" >&2
        exit 1
    fi
    windows_fpc=$(bash "$repo/tools/windows_fpc.sh" | tail -n 1)
    "$build/bench/durvan_wine_click_bench" "$windows_build/Durvan.exe" "$windows_build/bench_button_place.exe" \
        "$windows_build/bench_compiler_start.exe" "$windows_fpc"
fi
if [ $wine_ping -eq 1 ]; then
    mkdir -p "$windows_build"
    if ! { cmake -S "$repo" -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
               -DCMAKE_BUILD_TYPE=Release -DDURVAN_BUILD_BENCH=ON -DDURVAN_BUILD_TESTS=OFF &&
           cmake --build "$windows_build" --target bench_report_ping; } >"$windows_build/bench-build.log" 2>&1; then
        cat "$windows_build/bench-build.log" >&2
        exit 1
    fi
    "$build/bench/durvan_ping_bench" wine "$windows_build/bench_report_ping.exe"
fi
