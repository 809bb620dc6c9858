#!/usr/bin/env bash
# Prints how many compiler jobs the build may run at once: QUARRY_DASH_JOBS when it is set,
# else as many as there are cores and as the free memory (MemAvailable) holds at the given
# megabytes per job (the first argument, 1024 by default: the largest files of the game peak
# at about 0.7 GB each in the compiler), never fewer than one. What it chose, and why, goes to
# stderr. A second argument names another file to read MemAvailable from (for its tests).
set -euo pipefail
per_job_mb="${1:-1024}"
meminfo="${2:-/proc/meminfo}"

if [ -n "${QUARRY_DASH_JOBS+set}" ]; then
    if ! [[ "$QUARRY_DASH_JOBS" =~ ^[1-9][0-9]*$ ]]; then
        echo "QUARRY_DASH_JOBS must be a whole number of jobs above 0, not '$QUARRY_DASH_JOBS'" >&2
        exit 2
    fi
    echo "Building with $QUARRY_DASH_JOBS jobs (QUARRY_DASH_JOBS)" >&2
    echo "$QUARRY_DASH_JOBS"
    exit 0
fi

cores="$(nproc 2>/dev/null || echo 1)"
available_kb="$(awk '/^MemAvailable:/ { print $2 }' "$meminfo" 2>/dev/null || true)"
if [ -z "$available_kb" ]; then
    echo "Building with $cores jobs ($cores cores; free memory unknown)" >&2
    echo "$cores"
    exit 0
fi
by_memory=$((available_kb / (per_job_mb * 1024)))
jobs=$((by_memory < cores ? by_memory : cores))
jobs=$((jobs < 1 ? 1 : jobs))
echo "Building with $jobs jobs ($cores cores, $((available_kb / 1024)) MB free at $per_job_mb MB a job;" \
    "QUARRY_DASH_JOBS sets it)" >&2
echo "$jobs"
