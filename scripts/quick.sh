#!/usr/bin/env bash
# The quick set, what a contributor runs first: builds the plain tree with its
# tests and runs those that need nothing but the build (label quick: the unit
# tests and the source checks). scripts/test.sh runs everything else.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
cmake -S . -B build -DMORROWVANE_SANITIZE= -DMORROWVANE_TESTS=ON -DMORROWVANE_BENCH=ON \
  -DMORROWVANE_HARDENING=ON -DMORROWVANE_INSTALL_BINDIR=games -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >/dev/null
cmake --build build -j "$(nproc)"
ctest --test-dir build -L quick --output-on-failure --no-tests=error -j "$(nproc)"
