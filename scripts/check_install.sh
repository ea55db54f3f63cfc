#!/usr/bin/env bash
# Installs a built tree (BUILD_DIR, build by default) into a scratch folder, as the package does,
# and checks what lands there: the program runs, the manual page renders without warnings, the
# desktop entry is valid, the schemas make a working SQLite database, the settings and pictures
# are in place. With a .deb in PACKAGE_BUILD_DIR and lintian on the machine, lintian checks it.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-${BUILD_DIR:-build}}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build_dir" --prefix /usr >/dev/null

failures=0
check() {  # what, command...
  local what=$1; shift
  if "$@" >"$stage/out" 2>&1; then
    echo "ok   $what"
  else
    echo "FAIL $what"; sed 's/^/     /' "$stage/out"; failures=$((failures + 1))
  fi
}
no_output() { local output; output=$("$@" 2>&1 >/dev/null) && [ -z "$output" ] || { echo "$output"; false; }; }

check "the program runs" "$stage/usr/bin/utilnuvrel" --version
check "the manual page renders without warnings" \
  no_output env MANWIDTH=80 man --warnings -l "$stage/usr/share/man/man1/utilnuvrel.1.gz"
check "the desktop entry is valid" \
  desktop-file-validate "$stage/usr/share/applications/utilnuvrel.desktop"
check "the icon is installed" test -s "$stage/usr/share/icons/hicolor/scalable/apps/utilnuvrel.svg"
check "the toolbar's pictures are installed" test -s "$stage/usr/share/utilnuvrel/pictures/Ok.bmp"
# Under /etc in the package; under the configured prefix's etc in a developer's tree.
check "the settings of every user are installed" \
  bash -c "find '$stage' -path '*/etc/utilnuvrel/utilnuvrel.ini' | grep -q ."
for backend in sqlite postgresql sqlserver; do
  check "the $backend schema is installed" test -s "$stage/usr/share/utilnuvrel/schema/$backend.sql"
done
check "the SQLite schema makes the tables and the registration" \
  bash -c "sqlite3 '$stage/first.db' < '$stage/usr/share/utilnuvrel/schema/sqlite.sql' &&
           sqlite3 '$stage/first.db' 'SELECT count(*) FROM DSER, GOBJ, FMSG;
                                       INSERT INTO GRAVASESSAO VALUES (1);' >/dev/null"

package_dir=${PACKAGE_BUILD_DIR:-build-package}
for deb in "$package_dir"/utilnuvrel_*.deb; do
  if [ -f "$deb" ] && command -v lintian >/dev/null; then
    check "lintian finds no error in $(basename "$deb")" \
      bash -c "! lintian --no-tag-display-limit '$deb' | grep '^E:'"
  fi
done

[ $failures -eq 0 ]
