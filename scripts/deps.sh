#!/usr/bin/env bash
# Installs the Debian packages a task needs: "build" (compile the program and its package),
# "run" (build, then run it on the embedded SQLite default), "test" (everything the test suite
# and the benchmarks use; the default). Idempotent: packages already present are left alone.
set -euo pipefail

build_packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  unixodbc-dev libsqlite3-dev libpq-dev libssl-dev libcups2-dev
)
run_packages=(
  unixodbc libsqliteodbc sqlite3
)
test_packages=(
  odbc-postgresql tdsodbc postgresql-15 time
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth poppler-utils libxml2-utils groff-base man-db desktop-file-utils
  clang-format clang
)

case "${1:-test}" in
  build) packages=("${build_packages[@]}") ;;
  run) packages=("${build_packages[@]}" "${run_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [build|run|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
