#!/usr/bin/env bash
# Configures and builds the project into ${BUILD_DIR:-build}: the targets named as arguments, or
# everything. ccache, when present, keeps the objects for the next build, also of another clone.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/compiler_cache.sh

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  "${compiler_cache_options[@]}" >/dev/null
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$build_dir" "${targets[@]}"
