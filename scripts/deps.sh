#!/usr/bin/env bash
# Installs what building (and, with "test", testing) needs on Debian 12. Quick when all is there.
set -euo pipefail

build_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libssl-dev zlib1g-dev libcanberra-dev libxcb1-dev
  fonts-ipafont-gothic
  # Qt's own button and dialog texts in Japanese.
  qt6-translations-l10n
)
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # The fuzz targets: clang, libFuzzer (in libclang-rt), llvm-symbolizer for readable crash reports.
  clang libclang-rt-dev llvm
  ngircd inspircd microsocks dante-server tinyproxy python3-twisted weechat-headless
  openssl ca-certificates
  # The FIFO plugin through which the DCC tests drive WeeChat.
  weechat-plugins
  # Real key and mouse input for the runs of the client under Xvfb, and pictures of its screen.
  xdotool imagemagick
)

packages=("${build_packages[@]}")
if [ "${1:-}" = "test" ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Test servers come as daemons: keep them from starting system-wide when installed.
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee /usr/sbin/policy-rc.d >/dev/null
  $sudo chmod 755 /usr/sbin/policy-rc.d
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
