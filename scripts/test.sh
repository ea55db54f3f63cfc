#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL 15 cluster on 127.0.0.1,
# runs every test and stops the cluster again, whatever happens. Exits with ctest's status.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}

source scripts/lib/pg_cluster.sh
pg_cluster_start

export UTILNUVREL_TEST_PG_HOST=127.0.0.1
export UTILNUVREL_TEST_PG_PORT=$PG_CLUSTER_PORT
export UTILNUVREL_TEST_PG_USER=postgres
export QT_QPA_PLATFORM=offscreen

set +e
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
status=$?
set -e

# The core tests again under AddressSanitizer and UndefinedBehaviorSanitizer, in a Debug build
# (which also turns warnings into errors).
asan_dir=${ASAN_BUILD_DIR:-build-asan}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" -DNUVREL_SANITIZE=ON \
  -DNUVREL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$asan_dir" --target nuvrel_core_tests
set +e
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 "$asan_dir/tests/nuvrel_core_tests"
asan_status=$?
set -e
[ $status -eq 0 ] && status=$asan_status
exit $status
