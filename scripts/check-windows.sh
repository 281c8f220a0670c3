#!/usr/bin/env bash
# Runs the Windows build under Wine, headless, against the Linux build:
# the picture after 600 frames (each channel within 2 of 255) and the
# trace of scripted runs from tests/data, line for line.
#   scripts/check-windows.sh [--all]   (--all: every run compare-traces.sh makes)
# Needs scripts/build-windows.sh first; exits nonzero on any difference.
set -euo pipefail
cd "$(dirname "$0")/.."
zip=$(ls -t build-windows/milfent-*-win64.zip 2>/dev/null | head -n 1)
[ -n "$zip" ] || { echo "check-windows.sh: no zip; run scripts/build-windows.sh first" >&2; exit 1; }
if ! command -v wine >/dev/null; then
  [ "$(id -u)" -eq 0 ] || { echo "check-windows.sh: needs Wine: apt-get install wine wine64" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq wine wine64 >/dev/null
fi
work=build-windows/check
rm -rf "$work"
mkdir -p "$work"
unzip -q "$zip" -d "$work"
game=$(ls -d "$work"/milfent-*-win64)/milfent.exe
export WINEPREFIX=${MILFENT_PORTS_CACHE:-$HOME/.cache/milfent-ports}/wineprefix WINEDEBUG=-all
# A fresh prefix sets itself up once (a minute); later runs reuse it.
[ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1 || true

failed=0
# Runs the Windows build from its unpacked folder.
windows_game() {
  (cd "$(dirname "$game")" && wine ./milfent.exe "$@")
}

# The picture: the same 600 frames headless on both.
build/game --headless --frames 600 --seed 1 --dump "600:$work/linux.png" > /dev/null
windows_game --headless --frames 600 --seed 1 --dump 600:windows.png \
  > /dev/null 2>"$work/wine-picture.err" ||
  { echo "picture: the Windows build failed:" >&2; tail -n 20 "$work/wine-picture.err" >&2; exit 1; }
mv "$(dirname "$game")/windows.png" "$work/windows.png"
python3 - "$work/linux.png" "$work/windows.png" <<'EOF' || failed=1
import sys, zlib, struct
def pixels(path):
    data = open(path, 'rb').read()
    pos, chunks, w = 8, b'', 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, color = struct.unpack('>IIBB', body[:10])
            bpp = {2: 3, 6: 4}[color]
        elif kind == b'IDAT':
            chunks += body
        pos += 12 + n
    raw, rows, prev = zlib.decompress(chunks), [], bytearray(w * bpp)
    stride = w * bpp
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line)); prev = line
    return w, h, bpp, rows
a, b = pixels(sys.argv[1]), pixels(sys.argv[2])
if a[:2] != b[:2]:
    sys.exit(f'picture: sizes differ: {a[:2]} and {b[:2]}')
worst = 0
for ra, rb in zip(a[3], b[3]):
    for x in range(a[0]):
        pa, pb = ra[x * a[2]:x * a[2] + 3], rb[x * b[2]:x * b[2] + 3]
        worst = max(worst, max(abs(p - q) for p, q in zip(pa, pb)))
print(f'picture after 600 frames: largest channel difference {worst}')
sys.exit(1 if worst > 2 else 0)
EOF

# Scripted runs (as scripts/compare-traces.sh runs them): the same trace
# line for line. Script, frames, options; --all takes every run there.
runs=(
  "stage1_clear.txt 2100"
  "boss1_defeat.txt 6200 --boss 1 --seed 1"
  "boss4_defeat.txt 4800 --boss 4 --seed 4"
)
if [ "${1:-}" = --all ]; then
  mapfile -t runs < <(sed -n 's/^  "\([a-z0-9_]*\.txt [0-9][^"]*\)"$/\1/p' scripts/compare-traces.sh)
fi
export XDG_CONFIG_HOME=$PWD/$work/config
for run in "${runs[@]}"; do
  read -r script frames options <<<"$run"
  name="${script%.txt}-${frames}${options// /}"
  build/game --headless --trace --frames "$frames" ${options:-} --input "tests/data/$script" \
    > "$work/$name.linux" 2>&1 || true
  cp "tests/data/$script" "$work/$script"
  windows_game --headless --trace --frames "$frames" ${options:-} --input "../$script" 2>&1 |
    tr -d '\r' > "$work/$name.windows" || true
  if cmp -s "$work/$name.linux" "$work/$name.windows"; then
    echo "same      $name ($(wc -l < "$work/$name.linux") lines)"
  else
    echo "DIFFERENT $name: first difference:"
    diff "$work/$name.linux" "$work/$name.windows" | head -n 4
    failed=1
  fi
done
exit $failed
