#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build
cmake -S . -B build -DMORROWVANE_TESTS=OFF -DMORROWVANE_BENCH=OFF >/dev/null
cmake --build build --target morrowvane -j "$(nproc)"
exec build/morrowvane
