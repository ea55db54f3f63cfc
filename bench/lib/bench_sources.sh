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
