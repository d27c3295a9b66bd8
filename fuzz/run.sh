#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each one for
# DURVAN_FUZZ_SECONDS (60 by default) on a copy of its seed corpus, after
# replaying the saved regression inputs. Fails on any crash, leak or timeout.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${DURVAN_FUZZ_BUILD:-$repo/build-fuzz}
seconds=${DURVAN_FUZZ_SECONDS:-60}
targets=(text_reader config_file compile_log report_text)

if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is missing (Debian: apt-get install clang libclang-rt-14-dev)" >&2
    exit 1
fi

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DDURVAN_BUILD_FUZZ=ON -DDURVAN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

# The targets run side by side, each in a folder of its own.
pids=()
for target in "${targets[@]}"; do
    work=$build/fuzz-runs/$target
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    cp -R "$repo/fuzz/corpus/$target/." "$work/corpus/"
    (
        cd "$work"
        binary=$build/fuzz/fuzz_$target
        regressions=$repo/fuzz/regressions/$target
        if compgen -G "$regressions/*" >/dev/null; then
            "$binary" -timeout=5 -rss_limit_mb=2048 "$regressions"/* >regressions.log 2>&1
        fi
        "$binary" -max_total_time="$seconds" -max_len=65536 -timeout=5 -rss_limit_mb=2048 \
            -artifact_prefix="$work/artifacts/" -print_final_stats=1 corpus >fuzz.log 2>&1
    ) &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    work=$build/fuzz-runs/$target
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/fuzz.log" | grep -o '[0-9]*$' || true)
        echo "fuzz $target: ${runs:-?} inputs in ${seconds} s, no fault"
    else
        failed=1
        echo "fuzz $target: FAULT (log: $work, inputs kept in $work/artifacts)"
        for log in "$work/regressions.log" "$work/fuzz.log"; do
            [[ -f $log ]] && tail -n 40 "$log"
        done
    fi
done
exit $failed
