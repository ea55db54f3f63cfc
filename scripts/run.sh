#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo folder and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh run
# The program and the demo's pictures only: the tests and benchmarks are test.sh's to build.
bash scripts/build.sh utilnuvrel make_pictures
build_dir=${BUILD_DIR:-build}

demo="$(pwd)/$build_dir/demo"
mkdir -p "$demo/drive_c/qelv/dados" "$demo/drive_c/qelv/imagens" "$demo/drive_c/txt"
cp scripts/demo/utilnuvrel.ini "$demo/utilnuvrel.ini"
# The pictures of the toolbar and the buttons, drawn by the project itself.
"$build_dir/tools/pictures/make_pictures" "$demo/drive_c/qelv/imagens"

# The embedded default database: a SQLite file with the schema and the demo rows, made once so
# that changes survive the next run.
if [ ! -f "$demo/nuvrel.db" ]; then
  cat db/sqlite/schema.sql db/sqlite/demo.sql | sqlite3 "$demo/nuvrel.db.new"
  mv "$demo/nuvrel.db.new" "$demo/nuvrel.db"
fi

# The data source of the datastore "Default", in an odbc.ini of the demo's own.
cat > "$demo/odbc.ini" <<INI
[dbqelSQL]
Driver=SQLite3
Database=$demo/nuvrel.db
Timeout=2000
INI
export ODBCINI="$demo/odbc.ini"

# The suite's connection file, where the program looks for it, naming that data source. SQLite
# asks for no password; the file still carries one, encrypted, as production files do.
if [ ! -f "$demo/drive_c/qelv/imagens/kestrdb.xml" ]; then
  echo demo | "$build_dir/src/utilnuvrel" --ini "$demo/utilnuvrel.ini" write-connection \
    --file 'c:\qelv\imagens\kestrdb.xml' data-source=dbqelSQL user=nuvrel >/dev/null
fi

# Only the desktop program needs a display: any argument but --ini FILE is a headless command,
# --help or --version, which the program answers on the terminal.
headless=0
skip_next=0
for argument in "$@"; do
  if [ $skip_next -eq 1 ]; then
    skip_next=0
  elif [ "$argument" = --ini ]; then
    skip_next=1
  else
    headless=1
  fi
done

if [ $headless -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
   [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Run it under a virtual one: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi

exec "$build_dir/src/utilnuvrel" --ini "$demo/utilnuvrel.ini" "$@"
