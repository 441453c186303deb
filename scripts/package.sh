#!/usr/bin/env bash
# Builds the Debian package (typarium_VERSION_ARCH.deb and its -dbgsym package) and its
# source package (typarium_VERSION.dsc) from a clean copy of this checkout under
# build/package/, and checks both with lintian.
# The Build-Depends of debian/control are written first from the lists of scripts/deps.sh.
# JOBS=N limits the parallel jobs (default: all processors); DEB_BUILD_OPTIONS=nocheck
# skips the test suite. `scripts/package.sh control` only writes the Build-Depends.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${1:-}" = control ] || scripts/deps.sh package

# The Build-Depends field, one package a line, from scripts/deps.sh.
field=$(scripts/deps.sh --build-depends | sed 's/^/ /; s/$/,/')
control=$(awk -v field="$field" '
  /^Build-Depends:/ { print "Build-Depends:"; print field; skip = 1; next }
  skip && /^[ \t]/ { next }
  { skip = 0; print }' debian/control)
if [ "$control" != "$(cat debian/control)" ]; then
  printf '%s\n' "$control" > debian/control
  echo "debian/control: Build-Depends brought up to date with scripts/deps.sh"
fi
[ "${1:-}" != control ] || exit 0

# Who builds the package signs it (its Maintainer and the changelog's signature): Debian's
# DEBFULLNAME and DEBEMAIL, as dch takes them, else git's user.name and user.email. The
# source names no address of its own: it has none.
name=${DEBFULLNAME:-${NAME:-$(git config user.name 2>/dev/null || true)}}
email=${DEBEMAIL:-${EMAIL:-$(git config user.email 2>/dev/null || true)}}
if [ -z "$name" ] || [ -z "$email" ]; then
  echo "scripts/package.sh: set DEBFULLNAME and DEBEMAIL to your name and address: they sign the package" >&2
  exit 2
fi
maintainer="$name <$email>"

version=$(dpkg-parsechangelog -S Version)
out=build/package
rm -rf "$out"
mkdir -p "$out/typarium-$version"
# The files of the checkout (committed or not), without build folders or ignored files;
# outside git, every file but the build folders.
files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . \( -path ./build -o -path './obj-*' \) -prune -o \( -type f -o -type l \) -printf '%P\0'
  fi
}
files | while IFS= read -r -d '' f; do if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi; done |
  xargs -0 cp -d --parents -t "$out/typarium-$version" --
copy="$out/typarium-$version"
export MAINTAINER="$maintainer"
perl -pi -e '$_ .= "Maintainer: $ENV{MAINTAINER}\n" if /^Priority:/' "$copy/debian/control"
perl -pi -e 's/^ -- [^<]*<[^>]*>  / -- $ENV{MAINTAINER}  /' "$copy/debian/changelog"
# The source package too, so that lintian sees its control file as the archive would.
(cd "$copy" && dpkg-buildpackage -us -uc -j"${JOBS:-$(nproc)}")
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
lintian --fail-on error,warning "$out/typarium_${version}_${arch}.changes" "$out/typarium_${version}.dsc"
ls "$out"/*.deb
