#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL 15 cluster on 127.0.0.1,
# runs every test and stops the cluster again, whatever happens. Exits with ctest's status.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/compiler_cache.sh

# How long each phase took, printed at the end.
phases=()
phase_start=$SECONDS
phase_done() {
  phases+=("$(printf '%-28s %5ds' "$1" $((SECONDS - phase_start)))")
  phase_start=$SECONDS
}
print_phases() {
  echo "Time by phase:"
  printf '  %s\n' "${phases[@]}" "$(printf '%-28s %5ds' total "$SECONDS")"
}
trap print_phases EXIT

bash scripts/deps.sh test
phase_done "packages"
bash scripts/build.sh
phase_done "build"
build_dir=${BUILD_DIR:-build}

source scripts/lib/pg_cluster.sh
pg_cluster_start
# The cluster's own trap stops it; the times follow.
trap 'pg_cluster_stop; print_phases' EXIT
phase_done "PostgreSQL start"

export UTILNUVREL_TEST_PG_HOST=127.0.0.1
export UTILNUVREL_TEST_PG_PORT=$PG_CLUSTER_PORT
export UTILNUVREL_TEST_PG_USER=postgres
export QT_QPA_PLATFORM=offscreen

set +e
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
status=$?
set -e
phase_done "tests"

# The core tests again under AddressSanitizer and UndefinedBehaviorSanitizer, in a Debug build
# (which also turns warnings into errors).
asan_dir=${ASAN_BUILD_DIR:-build-asan}
cmake -S . -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${compiler_cache_options[@]}" \
  -DNUVREL_SANITIZE=ON -DNUVREL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$asan_dir" --target nuvrel_core_tests nuvrel_fuzz_replays
phase_done "sanitizer build"
set +e
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
"$asan_dir/tests/nuvrel_core_tests"
asan_status=$?
# The fuzz targets' known inputs, where the sanitizers see what a plain run would not.
ctest --test-dir "$asan_dir" --output-on-failure -R '_fuzz_replay$'
replay_status=$?
[ $asan_status -eq 0 ] && asan_status=$replay_status
set -e
phase_done "sanitizer tests"
[ $status -eq 0 ] && status=$asan_status
exit $status
