#!/usr/bin/env bash
# Installs what is missing, builds the program and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target mandelflight
exec ./build/release/app/mandelflight
