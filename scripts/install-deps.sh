#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Runs apt-get as root, or through sudo otherwise.
#
# On Wayland the window needs SDL's libdecor plugin (client-side decorations)
# and EGL with Mesa's software GL (SDL draws the window's pixels with it there);
# the tests run it under weston nested in Xvfb. SDL's X11 error dialog needs a
# proportional core font (xfonts-75dpi).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libxcb1-dev libxext-dev libx11-xcb-dev libxcb-shm0-dev libxdamage-dev libfreetype-dev
  fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-apps x11-utils imagemagick desktop-file-utils
  libwayland-dev libdecor-0-plugin-1-cairo libegl1 libgles2 libgl1-mesa-dri
  weston xfonts-75dpi
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
echo "installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
