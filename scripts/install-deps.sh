#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test ze4k. With --fuzz, also
# clang with its sanitizer runtimes and libFuzzer (scripts/fuzz.sh).
set -euo pipefail
# The report uses Liberation and AR PL UMing where Arial and SimSun are missing;
# its tests read PDF text with pdftotext (poppler-utils).
packages=(qt6-base-dev qt6-serialport-dev qt6-svg-dev cmake ninja-build g++ fonts-noto-cjk xvfb xauth
  fonts-liberation fonts-arphic-uming poppler-utils)
fuzz=0
[ "${1:-}" = "--fuzz" ] && fuzz=1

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

if [ $fuzz -eq 1 ]; then
  install_missing "${packages[@]}" clang
  # The sanitizer runtimes and libFuzzer of the clang that is installed.
  version=$(clang -dumpversion)
  install_missing "libclang-rt-${version%%.*}-dev" "libfuzzer-${version%%.*}-dev"
else
  install_missing "${packages[@]}"
fi
