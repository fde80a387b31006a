#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test ze4k. With --fuzz, also
# clang with its sanitizer runtimes and libFuzzer (scripts/fuzz.sh); with --test, those
# and the lld linker (scripts/test.sh); with --package, also what building and checking
# the Debian package takes (scripts/package.sh).
set -euo pipefail
# The report uses Liberation and AR PL UMing where Arial and SimSun are missing;
# its tests read PDF text with pdftotext (poppler-utils). Qt's own texts (message-box
# buttons, file and print dialogs) in Chinese come from qt6-translations-l10n.
packages=(qt6-base-dev qt6-serialport-dev qt6-svg-dev cmake ninja-build g++ fonts-noto-cjk xvfb xauth
  fonts-liberation fonts-arphic-uming poppler-utils qt6-translations-l10n)
mode=${1:-}
case $mode in
  "" | --fuzz | --test | --package) ;;
  *) echo "usage: scripts/install-deps.sh [--fuzz | --test | --package]" >&2; exit 2 ;;
esac

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
updated=0
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ $updated -eq 0 ]; then
    "${sudo_cmd[@]}" apt-get update
    updated=1
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

if [ "$mode" = --fuzz ] || [ "$mode" = --test ]; then
  extra=(clang)
  [ "$mode" = --test ] && extra+=(lld)
  install_missing "${packages[@]}" "${extra[@]}"
  # The sanitizer runtimes and libFuzzer of the clang that is installed.
  version=$(clang -dumpversion)
  install_missing "libclang-rt-${version%%.*}-dev" "libfuzzer-${version%%.*}-dev"
elif [ "$mode" = --package ]; then
  # dpkg-shlibdeps computes Depends; the package, its desktop entry and its AppStream
  # file are checked with lintian, desktop-file-validate and appstreamcli.
  install_missing "${packages[@]}" dpkg-dev lintian desktop-file-utils appstream
else
  install_missing "${packages[@]}"
fi
