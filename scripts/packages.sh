#!/usr/bin/env bash
# The one list of Debian packages that building, running and testing need,
# and the installer both README commands share. Sourced, not run.

VEL_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config lld
  xvfb xauth
  qt6-base-dev qt6-svg-dev
  ngspice libngspice0-dev
  libgsf-1-dev
  libfftw3-dev
  libmimalloc-dev
  libgtest-dev googletest python3-olefile locales fonts-dejavu-core xdotool
  libbenchmark-dev
  poppler-utils
)

# Installs only what is missing; refreshes the package index first when
# something is, so a machine that has everything never touches the network.
vel_install_packages() {
  local missing=()
  local pkg
  for pkg in "${VEL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# One locale whose decimal separator is a comma, so the tests that check
# numbers are read and written independently of the locale can run.
VEL_COMMA_LOCALE=de_DE.UTF-8

vel_ensure_comma_locale() {
  if locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    return 0
  fi
  echo "Generating the locale $VEL_COMMA_LOCALE for the tests"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" localedef -i de_DE -c -f UTF-8 "$VEL_COMMA_LOCALE"
}
