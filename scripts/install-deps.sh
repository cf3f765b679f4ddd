#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, testing, benchmarking and
# fuzzing need. Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev clang-format clang-tidy
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  qt6-tools-dev qt6-l10n-tools
  libacl1-dev libattr1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libspng-dev libcli11-dev libjpeg62-turbo-dev libgif-dev
  # cairo's PDF surface: the PDF export of the programs that do not print
  libcairo2-dev
  netpbm python3
  xvfb xauth xdotool x11-utils imagemagick
  fonts-dejavu-core
  qt6-svg-dev scdoc
  desktop-file-utils appstream libxml2-utils shared-mime-info xdg-utils libfile-mimeinfo-perl
  libglib2.0-bin man-db dpkg-dev file hyperfine lintian poppler-utils
  strace
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
