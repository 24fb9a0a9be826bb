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
    cluster_dir="$(mktemp -d "${TMPDIR:-/tmp}/norva-run-cluster.XXXXXX")"
    trap 'norva_cluster_stop "$cluster_dir"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    cluster_uri="$(norva_cluster_start "$cluster_dir")"
    psql -X -q "$cluster_uri" -c "CREATE DATABASE norva"
    server_uri="${cluster_uri/\/\/\/postgres/\/\/\/norva}"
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
