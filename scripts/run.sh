#!/usr/bin/env bash
# Installs what is missing, builds, prepares the demo folder and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}

demo="$build_dir/demo"
mkdir -p "$demo/drive_c/qelv/dados" "$demo/drive_c/qelv/imagens" "$demo/drive_c/txt"
cp scripts/demo/utilnuvrel.ini "$demo/utilnuvrel.ini"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Run it under a virtual one: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi

exec "$build_dir/src/utilnuvrel" --ini "$demo/utilnuvrel.ini" "$@"
