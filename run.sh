#!/usr/bin/env bash
# Installs what is missing, builds, and starts the host on the embedded demo
# database (created in the user's data folder on first use). Arguments go to
# norva-host, e.g. ./run.sh --lang en --empresa 2, or ./run.sh --db DIR info.
#   ./run.sh --server [ARGS]   the same on the server engine: a private
#                              PostgreSQL cluster made for the run, filled
#                              with the demo data, removed when the host ends
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
norva_ensure_packages

cmake -S . -B build -G Ninja
cmake --build build -j"$(nproc)"

server_args=()
if [ "${1:-}" = "--server" ]; then
    shift
    source scripts/pg-cluster.sh
    norva_cluster_for_run norva-run-cluster
    psql -X -q "$NORVA_CLUSTER_URI" -c "CREATE DATABASE norva"
    server_uri="${NORVA_CLUSTER_URI/\/\/\/postgres/\/\/\/norva}"
    build/bin/norva-host --server "$server_uri" init
    server_args=(--server "$server_uri")
fi

if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the windows on; showing the session instead."
    echo "(With a display, ./run.sh opens the host's main window.)"
    build/bin/norva-host "${server_args[@]}" info
    exit 0
fi
build/bin/norva-host "${server_args[@]}" "$@"
