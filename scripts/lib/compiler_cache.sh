# shellcheck shell=bash
# Sourced by the build scripts: CMake options that put ccache in front of the compiler, with the
# paths of this checkout out of the objects and of ccache's hashes, so that a fresh clone in
# another folder finds the objects of the last one. Empty without ccache.
compiler_cache_options=()
if command -v ccache >/dev/null; then
  source_root=$(pwd -P)
  export CCACHE_BASEDIR="$source_root"
  export CCACHE_NOHASHDIR=1
  compiler_cache_options=(
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
    "-DCMAKE_CXX_FLAGS=-fdebug-prefix-map=$source_root=."
  )
fi
