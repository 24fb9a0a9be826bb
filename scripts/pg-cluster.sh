#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests and for ./run.sh --server:
# made with initdb in a folder of its own, listening on a Unix socket in that
# folder only (no TCP), so it can neither meet nor disturb another server of
# the machine. Run as root, the server runs as the unprivileged user nobody,
# which PostgreSQL requires.
#
#   scripts/pg-cluster.sh start DIR   makes and starts a cluster in DIR (an
#                                     empty or missing folder); prints the
#                                     connection URI on stdout
#   scripts/pg-cluster.sh stop DIR    stops it and removes DIR
#   scripts/pg-cluster.sh uri DIR     the URI of a started cluster
#
# Sourced, it offers the same as functions: norva_cluster_start DIR,
# norva_cluster_stop DIR, norva_cluster_uri DIR; and norva_cluster_for_run
# NAME, for a script that needs a cluster while it runs.

norva_cluster_bin() {
    local dir
    for dir in /usr/lib/postgresql/*/bin; do
        if [ -x "$dir/initdb" ]; then
            echo "$dir"
            return 0
        fi
    done
    echo "PostgreSQL's server programs (initdb, pg_ctl) are not installed" >&2
    return 1
}

# Runs a server program as the cluster's owner.
norva_cluster_as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u nobody -- "$@"
    else
        "$@"
    fi
}

norva_cluster_uri() {
    local dir="$1"
    local port
    port="$(cat "$dir/port")" || return 1
    # The test role is the cluster's bootstrap superuser; the socket folder
    # is reachable only by this machine's root and the cluster's owner. A
    # socket needs no GSSAPI: without it libpq loads no Kerberos library,
    # whose thread-local storage the sanitizer build's leak checker cannot
    # walk.
    echo "postgresql:///postgres?host=$dir/socket&port=$port&user=norva&gssencmode=disable"
}

norva_cluster_start() {
    local dir="$1"
    local bin
    bin="$(norva_cluster_bin)" || return 1
    mkdir -p "$dir/socket" || return 1
    # A port number only names the socket file inside the private folder,
    # so any free-looking number will do; a random one keeps two clusters
    # of the same folder apart in logs.
    local port=$((20000 + RANDOM % 20000))
    echo "$port" > "$dir/port"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody:nogroup "$dir"
    fi
    chmod 700 "$dir"
    norva_cluster_as_owner "$bin/initdb" -D "$dir/data" -U norva --auth=trust \
        --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || {
        cat "$dir/initdb.log" >&2
        return 1
    }
    # Small and fast: the cluster is thrown away, so durability is not
    # needed; fsync off makes each test's database creation cheap.
    norva_cluster_as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-c listen_addresses='' -k $dir/socket -p $port -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200 -c shared_buffers=64MB -c timezone=America/Sao_Paulo" \
        start >/dev/null || {
        cat "$dir/server.log" >&2
        return 1
    }
    norva_cluster_uri "$dir"
}

norva_cluster_stop() {
    local dir="$1"
    [ -d "$dir" ] || return 0
    local bin
    bin="$(norva_cluster_bin)" || return 1
    if [ -f "$dir/data/postmaster.pid" ]; then
        norva_cluster_as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w -t 30 stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
}

# Starts a cluster in a new temporary folder named after NAME and stops it
# when the calling script exits, whichever way (Ctrl+C included). Sets
# NORVA_CLUSTER_URI to its address.
norva_cluster_for_run() {
    NORVA_CLUSTER_DIR="$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")"
    trap 'norva_cluster_stop "$NORVA_CLUSTER_DIR"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    NORVA_CLUSTER_URI="$(norva_cluster_start "$NORVA_CLUSTER_DIR")"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    case "${1:-}" in
    start) norva_cluster_start "${2:?folder}" ;;
    stop) norva_cluster_stop "${2:?folder}" ;;
    uri) norva_cluster_uri "${2:?folder}" ;;
    *)
        echo "usage: $0 start|stop|uri DIR" >&2
        exit 2
        ;;
    esac
fi
