#!/usr/bin/env bash
# Installs everything Quillo needs to build, run and test on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  libcurl4-openssl-dev libglib2.0-dev
  clang libclang-rt-14-dev
  # the search's pinyin: the Unicode Han database's readings, read at build time
  unicode-data libbz2-dev
  # running: xdg-open hands addresses to the desktop; Qt's own texts in Chinese
  xdg-utils qt6-translations-l10n
  # recommended by the .deb: native Wayland when there is no XWayland
  qt6-wayland
  # the accessibility test: the AT-SPI bus and its Python client, as screen
  # readers use them, on a session bus of the test's own
  at-spi2-core python3-pyatspi dbus-daemon
  # tests; locales: the same window under zh_CN.UTF-8, en_US.UTF-8 and C.UTF-8
  locales xvfb xauth openbox x11-utils xdotool xclip imagemagick php-cli python3 man-db
  # the Wayland test (tests/e2e/test_wayland.py): a headless sway with XWayland,
  # its screenshots, clipboard and typed keys
  sway xwayland grim wl-clipboard wtype
  # the desktop search's tests: a session bus of their own, called with gdbus
  dbus-bin libglib2.0-bin
  # the WordPress test (tests/wordpress/): Debian's WordPress on MariaDB and
  # PHP, in a network namespace with only the loopback up
  wordpress mariadb-server php-mysql php-gd php-xml php-mbstring php-curl php-intl
  iproute2
  # ... and the same on today's Debian: a Debian 13 root made by debootstrap
  debootstrap
  # the layout check (scripts/format-check.sh)
  clang-format
  # packaging
  desktop-file-utils appstream dpkg-dev file fakeroot
  # benchmarks (bench/run.sh): peak memory, first paints, the start-up profile
  time linux-perf valgrind libxcb-damage0-dev hyperfine
)

# The fonts are the ones the program draws in and the package depends on,
# and no others, so that the tests draw with exactly those faces.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
while IFS='|' read -r _ _ package; do
  packages+=("$package")
done < <(grep -v -e '^#' -e '^$' "$root/platform/fonts.txt")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales the tests start the program under, generated once.
wanted_locales=(zh_CN.UTF-8 en_US.UTF-8)
generate=()
for l in "${wanted_locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || generate+=("$l")
done
if ((${#generate[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  for l in "${generate[@]}"; do
    $sudo sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  done
  $sudo locale-gen
fi
