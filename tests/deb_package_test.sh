#!/usr/bin/env bash
# The Debian package packed from the test build, checked without installing
# it: its control fields, its file list, one version everywhere, a manual
# page that names every option, and the packed game drawing from its packed
# data exactly as the built one does.
#   tests/deb_package_test.sh BUILD
set -uo pipefail
for tool in dpkg-deb dpkg-shlibdeps strip; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: no $tool here to pack with (scripts/deps.sh dpkg-dev binutils)"
    exit 77
  fi
done
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

deb=$("$src/scripts/pack-deb.sh" "$build" "$work") || { echo "FAIL: pack-deb.sh"; exit 1; }
field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
arch=$(dpkg --print-architecture)

# One version: the game's --version, the package, its file name, the metainfo's
# release and the manual page's header.
[ "$("$build/game" --version)" = "milfent $version" ] ||
  fail "game --version says '$("$build/game" --version)', the package $version"
[ "$(basename "$deb")" = "milfent_${version}_${arch}.deb" ] || fail "file name $(basename "$deb")"
for check in "Package milfent" "Architecture $arch" "Section games" "Priority optional"; do
  set -- $check
  [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', not '$2'"
done
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# Every library the game loads, and the font fontconfig must find.
depends=$(field Depends)
for needed in libc6 libsdl2-2.0 libsdl2-image libsdl2-mixer libsdl2-ttf libfontconfig libvorbisfile \
  fonts-ipafont-gothic; do
  grep -Eq "(^|, )$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# The file list: all of it root's, all of it under /usr, only the game
# executable, and the data exactly the build's.
dpkg-deb -c "$deb" > "$work/contents"
others=$(awk '$2 != "root/root"' "$work/contents")
[ -z "$others" ] || fail "entries not owned by root: $others"
outside=$(awk '$6 !~ /^\.\/(usr\/.*)?$/ { print $6 }' "$work/contents")
[ -z "$outside" ] || fail "entries outside /usr: $outside"
executables=$(awk '$1 ~ /^-..x/ { print $6 }' "$work/contents")
[ "$executables" = "./usr/games/milfent" ] || fail "executable files: $executables"
for path in usr/games/milfent usr/share/applications/milfent.desktop \
  usr/share/metainfo/io.github.milfent.Milfent.metainfo.xml usr/share/man/man6/milfent.6.gz \
  usr/share/doc/milfent/copyright usr/share/doc/milfent/changelog.gz \
  usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/milfent.png \
  usr/share/games/milfent/screenshots/{stage,boss,title}.png; do
  grep -q " \./$path\$" "$work/contents" || fail "$path is not in the package"
done
sed -n 's|.* \./usr/share/games/milfent/dat/\(.*[^/]\)$|\1|p' "$work/contents" | LC_ALL=C sort > "$work/packed"
(cd "$build/dat" && find . -type f ! -name '.*' -printf '%P\n' | LC_ALL=C sort) > "$work/built"
cmp -s "$work/packed" "$work/built" ||
  fail "the packed data differs from $build/dat: $(diff "$work/built" "$work/packed" | head -5)"

dpkg-deb -x "$deb" "$work/root"
grep -q "<release version=\"$version\"" "$work/root"/usr/share/metainfo/*.xml ||
  fail "the metainfo's release is not $version"
zcat "$work/root/usr/share/man/man6/milfent.6.gz" > "$work/milfent.6"
grep -q "^\.TH MILFENT 6 .*\"milfent $version\"" "$work/milfent.6" || fail "the manual page's header is not $version"
zcat "$work/root/usr/share/doc/milfent/changelog.gz" | head -1 | grep -q "^milfent ($version) " ||
  fail "the changelog's entry is not $version"
for option in $("$build/game" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -qF -- "${option//-/\\-}" "$work/milfent.6" || fail "the manual page lacks $option"
done

# The packed game finds the packed data from / with nothing else to go on.
(cd / && MILFENT_DATA= XDG_CONFIG_HOME="$work/config" "$work/root/usr/games/milfent" --headless \
  --frames 600 --dump "590:$work/packed.png" >/dev/null) || fail "the packed game did not run"
(cd / && MILFENT_DATA= XDG_CONFIG_HOME="$work/config" "$build/game" --headless \
  --frames 600 --dump "590:$work/built.png" >/dev/null)
cmp -s "$work/packed.png" "$work/built.png" || fail "the packed game drew frame 590 unlike the built one"

[ $failures -eq 0 ] && echo "$(basename "$deb"): $(wc -l < "$work/contents") entries, all as expected"
[ $failures -eq 0 ]
