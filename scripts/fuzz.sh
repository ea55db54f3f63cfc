#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in ${FUZZ_BUILD_DIR:-build-fuzz} and runs each for
# SECONDS (default 60) on a copy of its seed corpus. Exits non-zero when a target finds a crash;
# the crashing input is left in that build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" -DNUVREL_FUZZ=ON \
  -DNUVREL_BUILD_TESTS=OFF -DNUVREL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" --target nuvrel_fuzzers

status=0
for corpus in tests/fuzz/corpus/*/; do
  fuzzer=$(basename "$corpus")
  work="$build_dir/tests/fuzz/work/$fuzzer"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp -n "$corpus"* "$work/corpus/"
  echo "== $fuzzer ($seconds s)"
  if ! (cd "$work" && "../../$fuzzer" -max_total_time="$seconds" -max_len=8192 \
          -artifact_prefix=artifacts/ -print_final_stats=1 corpus 2>log.txt); then
    tail -n 40 "$work/log.txt"
    echo "!! $fuzzer failed; input in $work/artifacts/" >&2
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "$work/log.txt" | tail -n 2
  fi
done
exit $status
