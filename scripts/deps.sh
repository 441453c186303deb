#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Typarium need,
# when any of them is missing. Usage: scripts/deps.sh [run|test]
set -euo pipefail
what=${1:-run}

pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev libfontconfig-dev libfreetype-dev libcups2-dev
      libicu-dev libqpdf-dev fontconfig fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-urw-base35)
if [ "$what" = test ]; then
  # The validators of the installed tree: desktop entry, AppStream metainfo, manual page;
  # the private print server of the printing tests.
  pkgs+=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream groff-base
         cups-daemon cups-client)
  # The benchmarks: a virtual X server, and fonttools for the generated font sets.
  pkgs+=(xvfb xauth python3-fonttools)
  # The Unicode Chart's tests and benchmark: the outline read back, Unicode's own block
  # list, and fntsample to compare with.
  pkgs+=(qpdf unicode-data fntsample)
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
