#!/usr/bin/env bash
# Packs a built game into OUT/milfent_VERSION_ARCH.deb without building
# anything: the game, its dat/ and icons/, and the metainfo and manual page
# that cmake configured into BUILD/dist/. scripts/build-deb.sh builds first;
# the package test packs the test build. Needs dpkg-deb and dpkg-shlibdeps
# (dpkg-dev).
#   scripts/pack-deb.sh BUILD OUT
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: scripts/pack-deb.sh BUILD OUT" >&2; exit 2; }
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

version= date= metainfo=
# shellcheck source=/dev/null
. "$build/dist/release"
arch=$(dpkg --print-architecture)
deb=$out/milfent_${version}_${arch}.deb
maintainer=${MILFENT_MAINTAINER:-"The milfent developers <milfent@example.org>"}

stage=$(mktemp -d "$out/.pack-deb.XXXXXX")
trap 'rm -rf "$stage"' EXIT
root=$stage/root
umask 022

# The games layout: the game finds /usr/share/games/milfent/dat from /usr/games.
install -d "$root/DEBIAN" "$root/usr/games" "$root/usr/share/games/milfent" \
  "$root/usr/share/applications" "$root/usr/share/metainfo" "$root/usr/share/man/man6" \
  "$root/usr/share/doc/milfent" "$root/usr/share/games/milfent/screenshots"
install -m 755 "$build/game" "$root/usr/games/milfent"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/games/milfent"
# The build's stamp files (.generated) are not data.
(cd "$build" && find dat -type f ! -name '.*' -print0) |
  (cd "$build" && xargs -0 cp --parents -t "$root/usr/share/games/milfent")
chmod -R u=rwX,go=rX "$root/usr/share/games/milfent/dat"
cp -r "$build/icons" "$root/usr/share/icons"
chmod -R u=rwX,go=rX "$root/usr/share/icons"
install -m 644 "$src/dist/milfent.desktop" "$root/usr/share/applications/"
install -m 644 "$build/dist/$metainfo" "$root/usr/share/metainfo/"
gzip -9n < "$build/dist/milfent.6" > "$root/usr/share/man/man6/milfent.6.gz"
install -m 644 "$src/dist/copyright" "$root/usr/share/doc/milfent/copyright"
{
  echo "milfent ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version, packaged from the game's own build."
  echo
  echo " -- $maintainer  $(LC_ALL=C date -u -R -d "$date 12:00")"
} | gzip -9n > "$root/usr/share/doc/milfent/changelog.gz"

# Screenshots for software centres, drawn by the packed game itself from its
# packed data; the key configuration is kept out of the player's home.
config=$stage/config
mkdir -p "$config"
shoot() {  # NAME FRAME OPTION...
  local name=$1 frame=$2
  shift 2
  (cd / && XDG_CONFIG_HOME=$config MILFENT_DATA= "$root/usr/games/milfent" --headless --seed 1 \
    --frames $((frame + 1)) --dump "$frame:$root/usr/share/games/milfent/screenshots/$name.png" \
    "$@" >/dev/null)
}
shoot stage 900 --input "$src/tests/data/stage1_kills.txt"
shoot boss 700 --boss 1 --input "$src/tests/data/boss1_defeat.txt"
shoot title 700 --campaign
chmod 644 "$root"/usr/share/games/milfent/screenshots/*.png

# The libraries the game links, as package names; the font is found through
# fontconfig at run time, so it is named by hand.
mkdir -p "$stage/debian"
printf 'Source: milfent\n\nPackage: milfent\nArchitecture: any\n' > "$stage/debian/control"
shlibs=$(cd "$stage" && dpkg-shlibdeps -O "root/usr/games/milfent" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "pack-deb: dpkg-shlibdeps found no libraries" >&2; exit 1; }

cat > "$root/DEBIAN/control" <<CONTROL
Package: milfent
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --apparent-size "$root/usr" | cut -f1)
Depends: $shlibs, fonts-ipafont-gothic
Section: games
Priority: optional
Description: side-scrolling action game with a sword and an anchor on a chain
 A 2D side-scrolling action game: a swordsman with a three-slash combo, a
 dash attack and an anchor on a chain that hooks, swings and pulls, through
 five scrolling stages of three areas each to five bosses, three of them
 with the hazards of their arenas (wind, lava, rolling rocks).
 .
 Played with the keyboard or a game pad, 800 x 600 at 60 frames per second.
 Every picture, sound and piece of music is made by the game's own content
 generator.
CONTROL
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

# Every file and the archive itself dated at the release, so a package of
# the same build is the same.
find "$root" -exec touch -h -d "$date 12:00 UTC" {} +
SOURCE_DATE_EPOCH=$(date -u -d "$date 12:00" +%s) \
  dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
