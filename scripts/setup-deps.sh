#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the desktop need.
# Idempotent: packages already present are skipped by apt-get.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  libgtest-dev libgmock-dev googletest libbenchmark-dev nlohmann-json3-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n
  libgl-dev libglx-dev libxkbcommon-dev
  gstreamer1.0-plugins-base
  xvfb xauth openbox fonts-liberation fonts-dejavu-core
  poppler-utils librsvg2-bin
  libemf-dev emf2svg libemf2svg-dev libwmf-dev iso-flags-svg
  chromium nodejs
  hyphen-ru libhyphen-dev
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
