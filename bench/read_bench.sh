#!/usr/bin/env bash
# Reads a 200,000-row DSER through the data-access layer on SQLite and on PostgreSQL and sets the
# time beside the databases' own exports (sqlite3 shell, psql \copy) of the same rows.
set -euo pipefail
cd "$(dirname "$0")/.."

rows=${ROWS:-200000}
source bench/lib/bench_setup.sh
start_bench

query='SELECT "dserEst", "dserpar", "dsernome", "dserserial", "dserpar1", "dserpar2", "dserpar3", "dserpar4", "dserHis", "dserdtalt", "dserusr" FROM "DSER" ORDER BY "dserEst", "dserpar"'

milliseconds() { echo $(( $(date +%s%N) / 1000000 )); }

# SQLite
cat db/sqlite/schema.sql | sqlite3 "$work/bench.db"
sqlite3 "$work/bench.db" "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $rows - 1)
  INSERT INTO DSER SELECT i % 30, printf('PAR%011d', i), 'Parâmetro número ' || i, i * 7, i % 1000, -(i % 50),
    (i % 100000) / 100.0 - 500, 'R\$ €', 'Histórico ' || i,
    CASE WHEN i % 10 = 0 THEN '0001-01-01 00:00:00' ELSE '2009-12-25 14:30:00' END, i % 12 FROM n;"

# PostgreSQL
psql_bench -d postgres -c "CREATE DATABASE bench"
psql_bench -d bench -f db/postgresql/schema.sql
psql_bench -d bench -c "INSERT INTO \"DSER\" SELECT i % 30, 'PAR' || lpad(i::text, 11, '0'), 'Parâmetro número ' || i,
    i * 7, i % 1000, -(i % 50), (i % 100000) / 100.0 - 500, 'R\$ €', 'Histórico ' || i,
    CASE WHEN i % 10 = 0 THEN TIMESTAMP '0001-01-01 00:00:00' ELSE TIMESTAMP '2009-12-25 14:30:00' END, i % 12
    FROM generate_series(0, $rows - 1) AS i"

bench_sources "$work" "$work/bench.db"

report() {
  local name=$1 layer=$2 native=$3 tool=$4
  awk -v n="$name" -v l="$layer" -v t="$native" -v tool="$tool" -v r="$rows" 'BEGIN {
    printf "%-10s layer %6d ms   %-14s %6d ms   ratio %.2f\n", n, l, tool, t, (t > 0 ? l / t : 0) }'
}

read -r got sqlite_layer < <("$build_dir/bench/nuvrel_read_bench" bench_sqlite "")
[ "$got" -eq "$rows" ] || { echo "SQLite: read $got rows of $rows" >&2; exit 1; }
start=$(milliseconds); sqlite3 -csv "$work/bench.db" "$query" >/dev/null; sqlite_native=$(( $(milliseconds) - start ))

read -r got pg_layer < <("$build_dir/bench/nuvrel_read_bench" bench_pg "")
[ "$got" -eq "$rows" ] || { echo "PostgreSQL: read $got rows of $rows" >&2; exit 1; }
start=$(milliseconds); psql_bench -d bench -c "\\copy ($query) TO '/dev/null'"; pg_native=$(( $(milliseconds) - start ))

echo "Reading $rows rows of DSER (ratio = layer / the database's own export):"
report SQLite "$sqlite_layer" "$sqlite_native" "sqlite3 shell"
report PostgreSQL "$pg_layer" "$pg_native" "psql \\copy"
