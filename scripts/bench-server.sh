#!/usr/bin/env bash
# Runs the server engine's benchmark on a private PostgreSQL cluster made for
# the run and removed after it. Arguments go to pg_bench (Google Benchmark's
# options, e.g. --benchmark_repetitions=5).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pg-cluster.sh
cluster_dir="$(mktemp -d "${TMPDIR:-/tmp}/norva-bench-cluster.XXXXXX")"
trap 'norva_cluster_stop "$cluster_dir"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
NORVA_TEST_SERVER="$(norva_cluster_start "$cluster_dir")"
export NORVA_TEST_SERVER
build/bin/pg_bench "$@"
