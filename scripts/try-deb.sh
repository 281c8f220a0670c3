#!/usr/bin/env bash
# Tries the package as a player would: installs it with apt-get, plays it
# from /, starts the desktop entry's command, then removes it and checks
# that nothing of it is left but the player's own settings. Run as root or
# with password-less sudo, after scripts/build-deb.sh; refuses to run where
# milfent is already installed, which it would remove.
#   scripts/try-deb.sh [build/milfent_VERSION_ARCH.deb]
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls build/milfent_*.deb 2>/dev/null | tail -1)}
[ -f "$deb" ] || { echo "try-deb: no package; make one with scripts/build-deb.sh" >&2; exit 1; }
deb=$(realpath "$deb")
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo)
else
  echo "try-deb: installing needs root or password-less sudo" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' milfent 2>/dev/null | grep -q 'install ok installed'; then
  echo "try-deb: milfent is installed already; remove it first" >&2
  exit 1
fi
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q)

# A player's own home, with keys chosen in an earlier game.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
player=(env HOME="$work/home" XDG_CONFIG_HOME= MILFENT_DATA= PATH="/usr/local/bin:/usr/bin:/bin:/usr/games")
mkdir -p "$work/home/.config/milfent"
printf 'jump=7\nattack=4\nspecial=5\npause=10\nspare=6\n' > "$work/home/.config/milfent/bindings.txt"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "== apt-get install $deb"
"${apt[@]}" install "$deb" | tail -3
dpkg -L milfent > "$work/files"
echo "installed: $(wc -l < "$work/files") paths; $("${player[@]}" sh -c 'command -v milfent'): $("${player[@]}" milfent --version)"

echo "== milfent --headless --frames 600 --dump 590:/tmp/x.png, from /"
rm -f /tmp/x.png
(cd / && "${player[@]}" milfent --headless --frames 600 --dump 590:/tmp/x.png) || fail "the game failed"
# A PNG's width and height, and how much it holds: a screen the game failed
# to draw (black, or its text alone) packs into a few kilobytes.
size=$(od -An -tu1 -j16 -N8 /tmp/x.png | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
bytes=$(stat -c %s /tmp/x.png)
echo "/tmp/x.png: $size, $bytes bytes"
[ "$size" = 800x600 ] || fail "the picture is $size"
[ "$bytes" -gt 100000 ] || fail "the picture holds only $bytes bytes: nothing drawn"
built=$PWD/build/game
if [ -x "$built" ]; then
  (cd / && "${player[@]}" "$built" --headless --frames 600 --dump 590:"$work/built.png")
  cmp -s /tmp/x.png "$work/built.png" && echo "the same picture as build/game draws" ||
    fail "the installed game drew unlike build/game"
fi

echo "== the desktop entry's command"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/milfent.desktop)
echo "Exec=$exec_line"
# shellcheck disable=SC2086
(cd / && "${player[@]}" $exec_line --headless --frames 600 --trace) > "$work/trace" || fail "it failed"
title_frame=$(grep -m1 -n 'scene=5 ' "$work/trace" | sed 's/:.*//' || true)
if [ -n "$title_frame" ]; then
  echo "the title scene from frame $((title_frame - 1)) of 600"
else
  fail "no title scene in 600 frames: $(cut -c1-60 "$work/trace" | tail -1)"
fi

echo "== apt-get remove milfent"
"${apt[@]}" remove milfent | tail -2
left=0 shared=0
while read -r path; do
  # Folders the system shares (/usr/games, the icon theme's) stay; the
  # package's own files and folders go.
  if [ -d "$path" ] && [[ "$path" != *milfent* ]]; then shared=$((shared + 1)); continue; fi
  if [ -e "$path" ] || [ -L "$path" ]; then fail "left behind: $path"; left=$((left + 1)); fi
done < "$work/files"
echo "after removal: $left of $(($(wc -l < "$work/files") - shared)) files and own folders left ($shared shared folders such as /usr/games kept); dpkg: $(dpkg-query -W -f='${Status}' milfent 2>/dev/null || echo 'milfent no longer known')"
[ -f "$work/home/.config/milfent/bindings.txt" ] && echo "the player's bindings.txt stays" ||
  fail "the player's bindings.txt is gone"
[ $failures -eq 0 ] && echo "try-deb: all well" || echo "try-deb: $failures failures" >&2
[ $failures -eq 0 ]
