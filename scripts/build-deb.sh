#!/usr/bin/env bash
# Builds the Debian package from the source tree, leaving
# build/milfent_VERSION_ARCH.deb, then checks it as the distribution does:
# lintian (no error), appstreamcli validate, desktop-file-validate, and the
# manual page rendered by man without a warning. Installs the packaging and
# checking tools it needs, as deps.sh does the build's.
#   scripts/build-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh dpkg-dev binutils lintian appstream desktop-file-utils man-db
scripts/build.sh game
deb=$(scripts/pack-deb.sh build build)
echo "built $deb"

check=$(mktemp -d)
trap 'rm -rf "$check"' EXIT
dpkg-deb -x "$deb" "$check"
status=0
echo "== lintian"
lintian --display-info "$deb" | tee "$check/lintian.txt" || true
if grep -q '^E:' "$check/lintian.txt"; then status=1; fi
echo "== appstreamcli validate"
appstreamcli validate --no-net "$check"/usr/share/metainfo/*.metainfo.xml || status=1
echo "== desktop-file-validate"
desktop-file-validate "$check/usr/share/applications/milfent.desktop" && echo ok || status=1
echo "== man -l"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$check/usr/share/man/man6/milfent.6.gz" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then echo "$warnings"; status=1; else echo ok; fi
[ $status -eq 0 ] && echo "$deb: clean" || echo "$deb: the checks above failed" >&2
exit $status
