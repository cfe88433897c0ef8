#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   PRESET=release (default) | debug | asan | ci
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-release}
bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
