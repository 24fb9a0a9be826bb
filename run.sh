#!/usr/bin/env bash
# Installs what is missing, builds, and starts the host on the embedded demo
# database (created in the user's data folder on first use). Arguments go to
# norva-host, e.g. ./run.sh --lang en --empresa 2, or ./run.sh --db DIR info.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
norva_ensure_packages

cmake -S . -B build -G Ninja
cmake --build build -j"$(nproc)"

if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the windows on; showing the session instead."
    echo "(With a display, ./run.sh opens the host's main window.)"
    exec build/bin/norva-host info
fi
exec build/bin/norva-host "$@"
