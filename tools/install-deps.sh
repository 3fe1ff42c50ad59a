#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any
# is missing. Safe to run again: it does nothing when everything is there.
set -euo pipefail

packages=(
  cmake make g++ pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libjpeg62-turbo-dev libxcb1-dev
  xvfb xauth xdotool openbox xfwm4 x11-utils imagemagick time xclip
  fonts-liberation fonts-dejavu-core
  dpkg-dev desktop-file-utils appstream weston xwayland qt6-wayland python3
  poppler-utils
  cups cups-client printer-driver-cups-pdf
  lintian help2man
  dbus-daemon libglib2.0-bin at-spi2-core python3-pyatspi
)
# Extra tools for fuzzing: only when asked for (make fuzz).
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These packages are missing and there is neither root nor sudo: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
