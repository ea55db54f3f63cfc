# Installs what is missing, builds, and starts a throwaway PostgreSQL; sets build_dir and work, a
# folder that goes with the cluster when the script exits.
start_bench() {
  bash scripts/deps.sh
  bash scripts/build.sh
  build_dir=${BUILD_DIR:-build}
  work=$(mktemp -d /tmp/utilnuvrel-bench.XXXXXX)
  source scripts/lib/pg_cluster.sh
  pg_cluster_start
  trap 'pg_cluster_stop; rm -rf "$work"' EXIT
  chmod 755 "$work"
}

# psql on the throwaway cluster, quiet and unaligned.
psql_bench() { psql -X -q -At -h 127.0.0.1 -p "$PG_CLUSTER_PORT" -U postgres "$@"; }

# The data sources of the database benchmarks: bench_sqlite on a SQLite file and bench_pg on the
# database "bench" of the throwaway cluster; writes WORK/odbc.ini and points ODBCINI at it.
#   bench_sources WORK SQLITE_FILE
bench_sources() {
  local work=$1 sqlite_file=$2
  cat > "$work/odbc.ini" <<INI
[bench_sqlite]
Driver=SQLite3
Database=$sqlite_file

[bench_pg]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$PG_CLUSTER_PORT
Username=postgres
Database=bench
UseDeclareFetch=1
Fetch=100
CommLog=0
Debug=0
INI
  export ODBCINI="$work/odbc.ini"
}
