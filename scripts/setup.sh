#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package that building, running and testing Mendle
# Launch needs. Safe to run again: when everything is there it only checks.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config qt6-base-dev libasound2-dev libsndfile1-dev libxcb1-dev
  libfontconfig-dev libfreetype-dev zlib1g-dev libharfbuzz-dev libicu-dev
  libxcb-xinput-dev libxcb-xfixes0-dev libgtest-dev libgmock-dev libbenchmark-dev gettext
  # run: the X11 platform plugin, Japanese glyphs, Qt's own texts in Japanese, icons,
  # opening documents
  qt6-qpa-plugins libqt6svg6 fonts-ipafont-gothic qt6-translations-l10n adwaita-icon-theme
  hicolor-icon-theme shared-mime-info xdg-utils
  # the printer's tests of every script (Arabic, Hebrew, Devanagari, Thai, colour emoji,
  # the CJK faces whose fallbacks were measured) and pango-view to compare with
  fonts-noto-core fonts-noto-color-emoji fonts-noto-cjk pango1.0-tools
  # end-to-end tests and measurements
  xvfb xauth openbox xdotool xautomation x11-utils imagemagick python3 procps dbus-daemon
  # what a screen reader reads: the accessibility bus and its Python client
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # drops from real file managers: pcmanfm (GTK 2) and a GTK 3 drag source in Python
  pcmanfm python3-gi gir1.2-gtk-3.0
  # the Debian package (cpack's dpkg-shlibdeps) and the checks of what it installs
  dpkg-dev desktop-file-utils appstream librsvg2-bin lintian
  # the Windows build: the cross compiler, and Wine to run its tests and the program
  # (64-bit only; Wine's "wine32 is missing" warning is harmless for it); NSIS for
  # the installer
  g++-mingw-w64-x86-64-posix wine wine64 util-linux nsis
  # the locale sources, for the Japanese locale the Windows program's tests run in
  locales
  # the fuzz targets: clang with libFuzzer and the sanitizers' runtime; fc-cache
  # and fc-list for the font cases of the end-to-end tests
  clang libclang-rt-dev fontconfig
)

repo=$(cd "$(dirname "$0")/.." && pwd)

# A Japanese locale in a folder of the project's own (.locale), for the
# Windows program's end-to-end tests: under it Wine's ANSI code page is 932,
# as on a Japanese Windows. A fresh Debian has none, and the system's own
# locales are not ours to change.
make_japanese_locale() {
  local folder="$repo/.locale"
  [ -f "$folder/ja_JP.UTF-8/LC_CTYPE" ] && return 0
  mkdir -p "$folder"
  localedef -i ja_JP -f UTF-8 "$folder/ja_JP.UTF-8" ||
    [ -f "$folder/ja_JP.UTF-8/LC_CTYPE" ] || { echo "setup: localedef failed" >&2; exit 1; }
  echo "setup: made the ja_JP.UTF-8 locale in $folder"
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
  make_japanese_locale
  exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=120 update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=120 install -y -qq --no-install-recommends "${missing[@]}"
make_japanese_locale
