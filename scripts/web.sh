#!/usr/bin/env bash
# Builds the game as a static site (build-site/web/site: index.html, its
# script and stylesheet, morrowvane.js and morrowvane.wasm, the icons, the
# manifest and the service worker) and serves it on http://127.0.0.1:8000/,
# or the next free port when 8000 is taken, until Ctrl+C. --port N serves on
# N alone. Any static host serves the same folder: copy it as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
port=()
while [ $# -gt 0 ]; do
  case $1 in
    --port) [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }
            port=(--port "$2"); shift 2 ;;
    --port=*) port=(--port "${1#--port=}"); shift ;;
    -h|--help) echo "usage: bash scripts/web.sh [--port N]"; exit 0 ;;
    *) echo "web.sh: unknown argument '$1' (usage: bash scripts/web.sh [--port N])" >&2; exit 2 ;;
  esac
done
if [ ${#port[@]} -gt 0 ] && ! [[ ${port[1]} =~ ^[0-9]+$ && ${port[1]} -ge 1 && ${port[1]} -le 65535 ]]; then
  echo "web.sh: not a port number: '${port[1]}' (1 to 65535)" >&2
  exit 2
fi
bash scripts/install-deps.sh web
jobs=$(nproc)

export NODE_PATH=/usr/share/nodejs  # emscripten's own modules (acorn)
emcmake cmake -S . -B build-site/web -DMORROWVANE_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-site/web -j "$jobs" >/dev/null

echo "The site is in build-site/web/site."
exec python3 scripts/serve_site.py build-site/web/site "${port[@]}"
