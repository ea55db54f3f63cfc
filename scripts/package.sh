#!/usr/bin/env bash
# Builds the Debian package of the program into ${PACKAGE_BUILD_DIR:-build-package} and prints
# its path. Install it with: sudo apt-get install ./<that path> (or dpkg -i). Installs the build
# packages only; CMAKE_BUILD_PARALLEL_LEVEL limits the compiler jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/compiler_cache.sh

bash scripts/deps.sh build
build_dir=${PACKAGE_BUILD_DIR:-build-package}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DNUVREL_BUILD_TESTS=OFF -DNUVREL_BUILD_BENCHMARKS=OFF "${compiler_cache_options[@]}" >/dev/null
cmake --build "$build_dir"
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$build_dir"/utilnuvrel_*.deb
