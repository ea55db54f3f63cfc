# Throwaway PostgreSQL 15 cluster on 127.0.0.1, for tests and benchmarks. Source this file, call
# pg_cluster_start (it sets PG_CLUSTER_PORT and arranges the stop on exit).

pg_bin=/usr/lib/postgresql/15/bin

pg_cluster_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

pg_cluster_stop() {
  if [ -n "${PG_CLUSTER_DIR:-}" ]; then
    if [ -f "$PG_CLUSTER_DIR/data/postmaster.pid" ]; then
      pg_cluster_as_owner "$pg_bin/pg_ctl" -D "$PG_CLUSTER_DIR/data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$PG_CLUSTER_DIR"
  fi
}

pg_cluster_port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

pg_cluster_start() {
  PG_CLUSTER_DIR=$(mktemp -d /tmp/utilnuvrel-pg.XXXXXX)
  trap pg_cluster_stop EXIT
  PG_CLUSTER_PORT=${UTILNUVREL_PG_PORT:-0}
  if [ "$PG_CLUSTER_PORT" -eq 0 ]; then
    PG_CLUSTER_PORT=$((55000 + RANDOM % 5000))
    while pg_cluster_port_in_use "$PG_CLUSTER_PORT"; do PG_CLUSTER_PORT=$((PG_CLUSTER_PORT + 1)); done
  fi
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$PG_CLUSTER_DIR"
  fi
  pg_cluster_as_owner "$pg_bin/initdb" -D "$PG_CLUSTER_DIR/data" -U postgres -A trust -E UTF8 \
    --no-sync >"$PG_CLUSTER_DIR/initdb.log" 2>&1 || { cat "$PG_CLUSTER_DIR/initdb.log" >&2; return 1; }
  # The superuser of the tests comes in freely; every other role must give its password.
  cat > "$PG_CLUSTER_DIR/data/pg_hba.conf" <<HBA
local all all trust
host all postgres 127.0.0.1/32 trust
host all all 127.0.0.1/32 scram-sha-256
HBA
  pg_cluster_as_owner "$pg_bin/pg_ctl" -D "$PG_CLUSTER_DIR/data" -l "$PG_CLUSTER_DIR/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -p $PG_CLUSTER_PORT -k $PG_CLUSTER_DIR -c fsync=off" start >/dev/null \
    || { cat "$PG_CLUSTER_DIR/server.log" >&2; return 1; }
  echo "PostgreSQL cluster on 127.0.0.1:$PG_CLUSTER_PORT"
}
