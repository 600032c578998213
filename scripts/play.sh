#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the
# game (which answers --help and --version and ignores the rest).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build
cmake -S . -B build -DMORROWVANE_TESTS=OFF -DMORROWVANE_BENCH=OFF -DMORROWVANE_SANITIZE= >/dev/null
cmake --build build --target morrowvane -j "$(nproc)"
exec build/morrowvane "$@"
