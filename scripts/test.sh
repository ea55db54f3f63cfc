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
exit $status
