#!/usr/bin/env bash
# Plays the browser build in headless Chromium from a server on 127.0.0.1:
# saves build-web/title.png, stage1.png and boss1.png, fails on any error in
# the page's console, and prints the download size, the time to the title
# and the CPU time per frame. Needs scripts/build-web.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/index.html ] || { echo "check-web.sh: run scripts/build-web.sh first" >&2; exit 1; }
if [ "$(id -u)" -eq 0 ] && ! command -v chromium >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null
fi
# The browser's driver, once, into the cache beside the libraries.
tools=${MILFENT_PORTS_CACHE:-$HOME/.cache/milfent-ports}/node
if [ ! -d "$tools/node_modules/playwright-core" ]; then
  mkdir -p "$tools"
  (cd "$tools" && npm install --no-audit --no-fund --silent playwright-core@1)
fi

# The frame the title first shows, from the Linux build's trace.
title_frame=$(XDG_CONFIG_HOME=$PWD/build-web/check-config build/game --headless --campaign --frames 600 --seed 1 --trace 2>/dev/null |
  awk '/ scene=5 /{sub("frame=", "", $1); print $1; exit}')
[ -n "$title_frame" ] || title_frame=300

port=$((20000 + RANDOM % 20000))
python3 -m http.server "$port" --bind 127.0.0.1 -d build-web >build-web/server.log 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 - "$port" 2>/dev/null <<'PY' && break
import socket, sys
socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=0.2).close()
PY
  sleep 0.1
done
export HOME=$PWD/build-web/check-home  # a fresh browser profile each run
rm -rf "$HOME"
mkdir -p "$HOME"
NODE_PATH=$tools/node_modules node --no-experimental-fetch scripts/check-web.js \
  "http://127.0.0.1:$port/index.html" "$PWD/build-web" "$title_frame"
