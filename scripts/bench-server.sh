#!/usr/bin/env bash
# Runs the server engine's benchmarks (pg_bench: the data layer;
# pg_custody_bench: the return import) on a private PostgreSQL cluster made
# for the run and removed after it. Arguments go to both (Google Benchmark's
# options, e.g. --benchmark_repetitions=5). Repetitions run in random order,
# so a slow spell of the machine falls on the measured benchmark and its
# baseline alike rather than on one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pg-cluster.sh
norva_cluster_for_run norva-bench-cluster
export NORVA_TEST_SERVER="$NORVA_CLUSTER_URI"
build/bin/pg_bench --benchmark_enable_random_interleaving=true "$@"
build/bin/pg_custody_bench --benchmark_enable_random_interleaving=true "$@"
