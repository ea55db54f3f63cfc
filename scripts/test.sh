#!/usr/bin/env bash
# Installs what is missing, builds, starts a throwaway PostgreSQL 15 cluster on 127.0.0.1,
# runs every test and stops the cluster again, whatever happens. Exits with ctest's status.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}

pg_bin=/usr/lib/postgresql/15/bin
cluster=$(mktemp -d /tmp/utilnuvrel-pg.XXXXXX)

as_cluster_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

stop_cluster() {
  if [ -f "$cluster/data/postmaster.pid" ]; then
    as_cluster_owner "$pg_bin/pg_ctl" -D "$cluster/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$cluster"
}
trap stop_cluster EXIT

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
port=${UTILNUVREL_PG_PORT:-0}
if [ "$port" -eq 0 ]; then
  port=$((55000 + RANDOM % 5000))
  while port_in_use "$port"; do port=$((port + 1)); done
fi

if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$cluster"
fi
as_cluster_owner "$pg_bin/initdb" -D "$cluster/data" -U postgres -A trust -E UTF8 \
  --no-sync >"$cluster/initdb.log" 2>&1 || { cat "$cluster/initdb.log" >&2; exit 1; }
as_cluster_owner "$pg_bin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w \
  -o "-c listen_addresses=127.0.0.1 -p $port -k $cluster -c fsync=off" start >/dev/null \
  || { cat "$cluster/server.log" >&2; exit 1; }
echo "PostgreSQL test cluster on 127.0.0.1:$port"

export UTILNUVREL_TEST_PG_HOST=127.0.0.1
export UTILNUVREL_TEST_PG_PORT=$port
export UTILNUVREL_TEST_PG_USER=postgres
export QT_QPA_PLATFORM=offscreen

set +e
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
status=$?
set -e
exit $status
