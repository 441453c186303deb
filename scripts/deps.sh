#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Typarium need,
# when any of them is missing. Usage: scripts/deps.sh [run|test|package]
set -euo pipefail
what=${1:-run}
# --list run|test prints the names instead; --build-depends prints the Build-Depends of the
# Debian package (debian/control, which scripts/package.sh writes from it); package installs
# those and the packaging tools.
mode=$what
case "$mode" in --list) what=${2:-run} ;; --build-depends | package) what=test ;; esac

pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev libfontconfig-dev libfreetype-dev libcups2-dev
      libicu-dev libqpdf-dev libharfbuzz-dev libxcb1-dev fontconfig fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-urw-base35)
# The translations: CMake's Qt6LinguistTools (qt6-tools-dev) and its lrelease and lupdate
# (qt6-l10n-tools) build them; Qt's own (qt6-translations-l10n) say the standard buttons of
# the message boxes in the same language.
pkgs+=(qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
if [ "$what" = test ]; then
  # The validators of the installed tree: desktop entry, AppStream metainfo, manual page;
  # the private print server of the printing tests.
  pkgs+=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream groff-base
         cups-daemon cups-client)
  # A virtual X server (the benchmarks, through xvfb-run, and tests of the command line and of
  # the window's frame on a display, with a window manager and the X tools that read it back);
  # fonttools for the benchmarks' generated font sets and the test suite's font files.
  pkgs+=(xvfb xauth openbox x11-utils python3-fonttools)
  # The Unicode Chart's tests and benchmark: the outline read back, Unicode's own block
  # list, and fntsample to compare with.
  pkgs+=(qpdf unicode-data fntsample poppler-utils fonts-droid-fallback bc)
  # A real variable font (TrueType outlines, two axes) for the instances' tests and benchmark.
  pkgs+=(fonts-inter-variable)
  # A CID-keyed CFF collection (Noto Sans CJK) for the tests of the PDF's own font programs.
  pkgs+=(fonts-noto-cjk)
  # Instructions counted by the printing benchmark.
  pkgs+=(valgrind)
fi

# The Debian package builds the normal build and runs its test suite: it needs all of the
# above but what only the sanitizer build, the fuzzers and the benchmarks use. What the test
# suite alone needs is left out of a build without tests (the nocheck build profile). A
# package that a test comes to use leaves this list.
not_for_package=(libbenchmark-dev clang libclang-rt-14-dev xauth fntsample valgrind)
# What every Debian build has (build-essential) is named in no Build-Depends.
build_essential=(g++ gcc make libc6-dev dpkg-dev)
if [ "$mode" = --list ]; then
  printf '%s\n' "${pkgs[@]}"
  exit 0
fi
if [ "$mode" = --build-depends ] || [ "$mode" = package ]; then
  declare -A build=() seen=()
  while read -r p; do build[$p]=1; done < <(bash "${BASH_SOURCE[0]}" --list run)
  for p in "${not_for_package[@]}" "${build_essential[@]}"; do seen[$p]=1; done
  deps=("debhelper-compat (= 13)")
  for p in "${pkgs[@]}"; do
    [ -z "${seen[$p]:-}" ] || continue
    seen[$p]=1
    if [ -n "${build[$p]:-}" ]; then deps+=("$p"); else deps+=("$p <!nocheck>"); fi
  done
  if [ "$mode" = --build-depends ]; then
    printf '%s\n' "${deps[@]}"
    exit 0
  fi
  pkgs=(build-essential debhelper dpkg-dev lintian "${deps[@]:1}")
  pkgs=("${pkgs[@]%% *}")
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
