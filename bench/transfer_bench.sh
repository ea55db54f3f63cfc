#!/usr/bin/env bash
# The headless export and import of DSER (ROWS rows, 200,000 by default, and a tenth of that for
# the memory comparison) with realistic GOBJ and FMSG tables, on SQLite and on a throwaway
# PostgreSQL, beside the databases' own tools on the same rows: psql \copy TO/FROM and the
# sqlite3 shell's export and .import, in pairs (PAIRS, 5 by default), by both of the transfer's
# paths (the database's own library, and the data library as BulkPath=odbc forces); imports into
# full tables and into tables emptied beforehand. Prints the medians of the times, the per-pair
# ratios as min–median–max and the program's peak memory; then the check's; then, on each
# backend, the diff's time and peak beside an export plus a check (the diff reads both), for a
# file just exported and for one with 1% of its DSER rows changed; then the printable listing's
# (report) as a PDF and as an HTML page: its peak stays put as the rows grow.
set -euo pipefail
cd "$(dirname "$0")/.."

source bench/lib/bench_setup.sh
start_bench
program="$(pwd)/$build_dir/src/utilnuvrel"

big=${ROWS:-200000}
small=$((big / 10))
gobj_rows=2000
fmsg_rows=5000


# Seconds and peak resident kilobytes of a command.
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }; cat "$work/time"; }

fill_postgres() {
  local database=$1 rows=$2
  psql_bench -d postgres -c "CREATE DATABASE $database"
  psql_bench -d "$database" -f db/postgresql/schema.sql
  psql_bench -d "$database" -c "
    INSERT INTO \"DSER\" SELECT i % 30, 'PAR' || lpad(i::text, 11, '0'), 'Parâmetro número ' || i, i * 7, i % 1000,
      -(i % 50), (i % 100000) / 100.0 - 500, 'R\$ €', 'Histórico ' || i,
      CASE WHEN i % 10 = 0 THEN TIMESTAMP '0001-01-01' ELSE TIMESTAMP '2009-12-25 14:30:00' END, i % 12
      FROM generate_series(0, $rows - 1) AS i;
    INSERT INTO \"GOBJ\" (\"gobjCod\", \"gobjmodo\", \"gobjobs\", \"gobjVr1\", \"gobjobs2\", \"gobjHis2\", \"gobjHis1\",
      \"gobjVr2\", \"gobjpar1\", \"gobjModulo\", \"gobjdtalt\", \"gobjusr\", \"gobjRPL\")
      SELECT 'OBJ' || lpad(i::text, 8, '0'), i % 4, 'Observação ' || i, i * 3, 'Observação 2', 'h2', 'h1', i % 9,
      i, 'VENDAS', TIMESTAMP '2025-01-02 10:15:30', i % 12, i % 2 FROM generate_series(0, $gobj_rows - 1) AS i;
    INSERT INTO \"FMSG\" (\"fmDestcod\", \"fmcod\", \"fmdesc\", \"fmvalor\", \"fmhis\", \"fmpar14\", \"fmpar15\",
      \"fmpar16\", \"fmdtalt\", \"fmusr\")
      SELECT i % 20, i, 'Mensagem número ' || i, i * 11, 'Histórico', (i % 1000) / 4.0, DATE '2009-01-05', 'Aviso',
      TIMESTAMP '2026-07-04 18:45:00', i % 12 FROM generate_series(0, $fmsg_rows - 1) AS i;"
}

fill_sqlite() {
  local file=$1 rows=$2
  sqlite3 "$file" < db/sqlite/schema.sql
  sqlite3 "$file" "
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $rows - 1)
      INSERT INTO DSER SELECT i % 30, printf('PAR%011d', i), 'Parâmetro número ' || i, i * 7, i % 1000, -(i % 50),
      (i % 100000) / 100.0 - 500, 'R\$ €', 'Histórico ' || i,
      CASE WHEN i % 10 = 0 THEN '0001-01-01 00:00:00' ELSE '2009-12-25 14:30:00' END, i % 12 FROM n;
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $gobj_rows - 1)
      INSERT INTO GOBJ (gobjCod, gobjmodo, gobjobs, gobjVr1, gobjobs2, gobjHis2, gobjHis1, gobjVr2, gobjpar1,
      gobjModulo, gobjdtalt, gobjusr, gobjRPL) SELECT printf('OBJ%08d', i), i % 4, 'Observação ' || i, i * 3,
      'Observação 2', 'h2', 'h1', i % 9, i, 'VENDAS', '2025-01-02 10:15:30', i % 12, i % 2 FROM n;
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $fmsg_rows - 1)
      INSERT INTO FMSG (fmDestcod, fmcod, fmdesc, fmvalor, fmhis, fmpar14, fmpar15, fmpar16, fmdtalt, fmusr)
      SELECT i % 20, i, 'Mensagem número ' || i, i * 11, 'Histórico', (i % 1000) / 4.0, '2009-01-05', 'Aviso',
      '2026-07-04 18:45:00', i % 12 FROM n;"
}

write_settings() {
  cat > "$work/odbc.ini" <<INI
[bench_pg]
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$PG_CLUSTER_PORT
Username=postgres
UseDeclareFetch=1
Fetch=100
Protocol=7.4-2
CommLog=0
Debug=0

[bench_sqlite]
Driver=SQLite3
INI
  export ODBCINI="$work/odbc.ini"
}

ini_for() {  # data source, connection data[, the INI's name, further lines]
  local name=${3:-$1}
  printf '[Datastore]\nDataSource=%s\nConnectionData=%s\n[Registration]\nToken=%s\n%s' "$1" "$2" \
    4E5556524C5554494C4E555652454C31 "${4:-}" > "$work/$name.ini"
  echo "$work/$name.ini"
}

# As measure, for the diff: status 1 says that it found differences.
measure_diff() {
  local status=0
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || status=$?
  if ((status > 1)); then cat "$work/stderr" >&2; exit 1; fi
  # time puts "Command exited with non-zero status 1" before its own line.
  tail -n 1 "$work/time"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# min–median–max
spread() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "%s–%s–%s", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
seconds_of() { local start; start=$(date +%s.%N); "$@" >/dev/null; awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.3f", e - s }'; }

# Both tools write the rows in the order of their keys, as the program's file has them; an
# unordered \copy of a table reads it in storage order, which costs the server less.
pg_copy_to() {
  for table in DSER GOBJ FMSG; do
    psql_bench -d "$1" -c "\\copy (SELECT * FROM \"$table\" ORDER BY 1, 2) TO '$work/$table.csv' WITH (FORMAT csv)"
  done
}
pg_copy_from() {
  psql_bench -d "$1" <<SQL
BEGIN;
DELETE FROM "DSER"; DELETE FROM "GOBJ"; DELETE FROM "FMSG";
\copy "DSER" FROM '$work/DSER.csv' WITH (FORMAT csv)
\copy "GOBJ" FROM '$work/GOBJ.csv' WITH (FORMAT csv)
\copy "FMSG" FROM '$work/FMSG.csv' WITH (FORMAT csv)
COMMIT;
SQL
}
pg_empty() { psql_bench -d "$1" -c 'TRUNCATE "DSER", "GOBJ", "FMSG"' >/dev/null; }
lite_empty() { sqlite3 "$1" 'DELETE FROM DSER; DELETE FROM GOBJ; DELETE FROM FMSG; VACUUM;'; }
lite_export() {
  for table in DSER GOBJ FMSG; do
    sqlite3 -csv "$1" "SELECT * FROM $table ORDER BY 1, 2" > "$work/$table.lite.csv"
  done
}
lite_import() {
  sqlite3 "$1" <<SQL
BEGIN;
DELETE FROM DSER; DELETE FROM GOBJ; DELETE FROM FMSG;
.mode csv
.import $work/DSER.lite.csv DSER
.import $work/GOBJ.lite.csv GOBJ
.import $work/FMSG.lite.csv FMSG
COMMIT;
SQL
}

# Runs the program's command and the tool PAIRS times, one after the other; prints the median
# program time, the median tool time, the per-pair ratios as min–median–max and the program's
# peak. A command in $before_each runs, untimed, before each of them.
before_each=true
paired() {  # name, program arguments..., --, tool command...
  local name=$1; shift
  local program_args=() tool=()
  while [[ $1 != -- ]]; do program_args+=("$1"); shift; done
  shift
  tool=("$@")
  local times=() tools=() ratios=() peaks=()
  for ((pair = 0; pair < ${PAIRS:-5}; ++pair)); do
    $before_each
    read -r seconds kb < <(measure "$program" "${program_args[@]}")
    $before_each
    local tool_seconds; tool_seconds=$(seconds_of "${tool[@]}")
    times+=("$seconds"); tools+=("$tool_seconds"); peaks+=("$kb")
    ratios+=("$(ratio "$seconds" "$tool_seconds")")
  done
  printf "%-26s %6ss  tool %6ss  ratio %s  peak %6s kB\n" "$name" "$(median "${times[@]}")" \
    "$(median "${tools[@]}")" "$(spread "${ratios[@]}")" "$(median "${peaks[@]}")"
}

# The diff of the file against the database beside an export and a check of the same rows, in
# PAIRS rounds; the medians of the times, the ratio to export + check and the diff's peak.
diff_beside_export_and_check() {  # name, ini, file just exported
  local name=$1 ini=$2 file=$3 seconds kb
  LC_ALL=C awk 'NR % 100 == 0 && /^DSER/ { sub(/Hist/, "HIST") } { print }' "$file" > "$work/changed.txt"
  local exports=() checks=() diffs=() peaks=() changed=() changed_peaks=()
  for ((pair = 0; pair < ${PAIRS:-5}; ++pair)); do
    read -r seconds kb < <(measure "$program" --ini "$ini" export --file "$work/again.txt"); exports+=("$seconds")
    read -r seconds kb < <(measure "$program" --ini "$ini" check --file "$file"); checks+=("$seconds")
    read -r seconds kb < <(measure_diff "$program" --ini "$ini" diff --file "$file"); diffs+=("$seconds"); peaks+=("$kb")
    read -r seconds kb < <(measure_diff "$program" --ini "$ini" diff --file "$work/changed.txt")
    changed+=("$seconds"); changed_peaks+=("$kb")
  done
  local both; both=$(awk -v a="$(median "${exports[@]}")" -v b="$(median "${checks[@]}")" 'BEGIN { printf "%.2f", a + b }')
  printf "%-18s %6ss  export + check %6ss  ratio %s  peak %6s kB\n" "$name diff" "$(median "${diffs[@]}")" \
    "$both" "$(ratio "$(median "${diffs[@]}")" "$both")" "$(median "${peaks[@]}")"
  printf "%-18s %6ss  export + check %6ss  ratio %s  peak %6s kB\n" "  1% changed" "$(median "${changed[@]}")" \
    "$both" "$(ratio "$(median "${changed[@]}")" "$both")" "$(median "${changed_peaks[@]}")"
}

write_settings
for rows in "$small" "$big"; do
  fill_postgres "bench_$rows" "$rows"
  fill_sqlite "$work/bench_$rows.db" "$rows"
  pg_ini=$(ini_for bench_pg "Database=bench_$rows")
  sqlite_ini=$(ini_for bench_sqlite "Database=$work/bench_$rows.db")
  # The same data source through the data library alone, as every other driver goes.
  sqlite_odbc_ini=$(ini_for bench_sqlite "Database=$work/bench_$rows.db" bench_sqlite_odbc \
    $'[Transfer]\nBulkPath=odbc\n')
  pg_odbc_ini=$(ini_for bench_pg "Database=bench_$rows" bench_pg_odbc $'[Transfer]\nBulkPath=odbc\n')
  # Without the backup, which the tools do not write: what is left is the check before the import.
  pg_nobackup_ini=$(ini_for bench_pg "Database=bench_$rows" bench_pg_nobackup $'[Transfer]\nKeepBackups=0\n')
  sqlite_nobackup_ini=$(ini_for bench_sqlite "Database=$work/bench_$rows.db" bench_sqlite_nobackup \
    $'[Transfer]\nKeepBackups=0\n')
  # The tools' files for the imports, and the program's.
  pg_copy_to "bench_$rows"
  lite_export "$work/bench_$rows.db"
  "$program" --ini "$pg_ini" export --file "$work/pg.txt" >/dev/null
  "$program" --ini "$sqlite_ini" export --file "$work/lite.txt" >/dev/null

  echo "== $rows DSER rows, $gobj_rows GOBJ, $fmsg_rows FMSG (median of ${PAIRS:-5} pairs) =="
  # Each import replaces full tables, and then tables emptied beforehand.
  paired "PostgreSQL export" --ini "$pg_ini" export --file "$work/pg.txt" -- pg_copy_to "bench_$rows"
  paired "PostgreSQL export (odbc)" --ini "$pg_odbc_ini" export --file "$work/pg.txt" -- pg_copy_to "bench_$rows"
  paired "PostgreSQL import" --ini "$pg_ini" import --file "$work/pg.txt" -- pg_copy_from "bench_$rows"
  paired "PostgreSQL import (odbc)" --ini "$pg_odbc_ini" import --file "$work/pg.txt" -- pg_copy_from "bench_$rows"
  paired "  without backup" --ini "$pg_nobackup_ini" import --file "$work/pg.txt" -- pg_copy_from "bench_$rows"
  before_each="pg_empty bench_$rows"
  paired "  into empty tables" --ini "$pg_ini" import --file "$work/pg.txt" -- pg_copy_from "bench_$rows"
  paired "  into empty (odbc)" --ini "$pg_odbc_ini" import --file "$work/pg.txt" -- pg_copy_from "bench_$rows"
  before_each=true
  paired "SQLite export" --ini "$sqlite_ini" export --file "$work/lite.txt" -- lite_export "$work/bench_$rows.db"
  paired "SQLite export (odbc)" --ini "$sqlite_odbc_ini" export --file "$work/lite.txt" -- lite_export "$work/bench_$rows.db"
  paired "SQLite import" --ini "$sqlite_ini" import --file "$work/lite.txt" -- lite_import "$work/bench_$rows.db"
  paired "SQLite import (odbc)" --ini "$sqlite_odbc_ini" import --file "$work/lite.txt" -- lite_import "$work/bench_$rows.db"
  paired "  without backup" --ini "$sqlite_nobackup_ini" import --file "$work/lite.txt" -- lite_import "$work/bench_$rows.db"
  before_each="lite_empty $work/bench_$rows.db"
  paired "  into empty tables" --ini "$sqlite_ini" import --file "$work/lite.txt" -- lite_import "$work/bench_$rows.db"
  paired "  into empty (odbc)" --ini "$sqlite_odbc_ini" import --file "$work/lite.txt" -- lite_import "$work/bench_$rows.db"
  before_each=true
  read -r check_seconds check_kb < <(measure "$program" --ini "$sqlite_ini" check --file "$work/lite.txt")
  printf "%-18s %6ss  peak %6s kB\n" "check" "$check_seconds" "$check_kb"
  diff_beside_export_and_check "PostgreSQL" "$pg_ini" "$work/pg.txt"
  diff_beside_export_and_check "SQLite" "$sqlite_ini" "$work/lite.txt"
  for target in pdf html; do
    for backend in sqlite pg; do
      ini_var="${backend}_ini"
      read -r report_seconds report_kb < <(measure "$program" --ini "${!ini_var}" report --to "$target" \
        --file "$work/listing.$target")
      printf "%-18s %6ss  peak %6s kB  %s\n" "report $target $backend" "$report_seconds" "$report_kb" \
        "$(du -h "$work/listing.$target" | cut -f1)"
    done
  done
done
