#!/usr/bin/env bash
# Builds the game as a static site (build-site/web/site: index.html, its
# script and stylesheet, morrowvane.js, morrowvane.wasm and the icon) and
# serves it on http://127.0.0.1:8000/ until Ctrl+C. Any static host serves
# the same folder: copy it as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web
jobs=$(nproc)

# The icon is drawn by the desktop build's own tool, from the game's font.
cmake -S . -B build-site/desktop -DMORROWVANE_TESTS=OFF -DMORROWVANE_BENCH=OFF >/dev/null
cmake --build build-site/desktop -j "$jobs" --target morrowvane_desktop_files >/dev/null

export NODE_PATH=/usr/share/nodejs  # emscripten's own modules (acorn)
emcmake cmake -S . -B build-site/web -DMORROWVANE_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
  -DMORROWVANE_SITE_ICON="$PWD/build-site/desktop/packaging/icons/48x48/morrowvane.png" >/dev/null
cmake --build build-site/web -j "$jobs"

site=build-site/web/site
echo "The site is in $site; serving it on http://127.0.0.1:8000/ (Ctrl+C stops it)"
cd "$site"
exec python3 -m http.server 8000 --bind 127.0.0.1
