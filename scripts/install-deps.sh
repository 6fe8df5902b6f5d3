#!/usr/bin/env bash
# Installs the Debian packages the game, its data tools and its tests need.
# Idempotent: does nothing (and prints nothing) when everything is present.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libepoxy-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libpugixml-dev zlib1g-dev libminizip-dev
  libopenal-dev libvorbis-dev libogg-dev
  libspng-dev libstb-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra zip unzip
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xfonts-base libx11-dev libxcb1-dev libxkbcommon-dev libxtst-dev libxrandr-dev jwm openbox
  clang-format python3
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

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
