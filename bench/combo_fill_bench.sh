#!/usr/bin/env bash
# Fills a combo box from a 32,767-row table through the combo loader on SQLite and on
# PostgreSQL, beside the plain fetch of the same rows through the data-access layer, and prints
# the median times and their ratio (RUNS runs, 5 by default).
set -euo pipefail
cd "$(dirname "$0")/.."

rows=32767
runs=${RUNS:-5}
source bench/lib/bench_setup.sh
start_bench

sqlite3 "$work/bench.db" "CREATE TABLE combo_rows (code integer, name varchar(40));
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $rows)
  INSERT INTO combo_rows SELECT i, 'Descrição do item ' || i FROM n;"

psql_bench -d postgres -c "CREATE DATABASE bench"
psql_bench -d bench -c "CREATE TABLE combo_rows (code integer, name varchar(40));
  INSERT INTO combo_rows SELECT i, 'Descrição do item ' || i FROM generate_series(1, $rows) AS i"

bench_sources "$work" "$work/bench.db"
export QT_QPA_PLATFORM=offscreen

echo "Filling a combo box with $rows rows (median of $runs; ratio = fill / fetch):"
for source in bench_sqlite bench_pg; do
  read -r fetched fetch_ms filled fill_ms < <("$build_dir/bench/nuvrel_combo_bench" "$source" "" "$runs")
  [ "$fetched" -eq "$rows" ] && [ "$filled" -eq "$rows" ] || {
    echo "$source: fetched $fetched, filled $filled of $rows" >&2; exit 1; }
  awk -v s="$source" -v f="$fetch_ms" -v c="$fill_ms" 'BEGIN {
    printf "%-13s fetch %5d ms   fill %5d ms   ratio %.2f\n", s, f, c, (f > 0 ? c / f : 0) }'
done
