#!/usr/bin/env bash
# Fuzzes the content readers for the given number of seconds (default 60) with libFuzzer, starting
# from the kept corpus and the seed inputs; new inputs go to a scratch folder, not the repository.
# Needs clang; without it this says so and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ not found; skipped"
    exit 0
fi
./scripts/install-deps.sh --fuzz
CC=clang CXX=clang++ cmake -S tests/fuzz -B build/fuzz -G Ninja >/dev/null
cmake --build build/fuzz
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus"
if ! build/fuzz/content_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -dict=tests/fuzz/content.dict -artifact_prefix="$scratch/" -print_final_stats=1 \
    "$scratch/corpus" tests/fuzz/corpus tests/fuzz/seeds >"$scratch/log" 2>&1; then
    tail -n 60 "$scratch/log"
    echo "fuzz: a finding (the input is printed above as base64 when it is short)"
    for f in "$scratch"/crash-* "$scratch"/timeout-* "$scratch"/oom-* "$scratch"/leak-*; do
        [ -f "$f" ] && base64 "$f" | head -c 4000 && echo
    done
    exit 1
fi
echo "fuzz: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$scratch/log"), no findings"
