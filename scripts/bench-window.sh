#!/usr/bin/env bash
# Builds the program and the real-window benchmark (release), then times the
# real window on a private X server: the pace of path 1's frames at 50 ms and
# 150 ms, and the start-up against a bare SDL program. Arguments go to the
# benchmark (--frames=N, at most 310; --runs=N start-ups of each).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target bench_window
echo "uptime: $(uptime)"
./build/release/bench/window/bench_window "$@"
