#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vimek need.
# Skips everything already present, so a second run takes a moment.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ ccache git
  # The linker the build prefers: GNU ld takes several times as long over the test programs.
  lld
  libgtkmm-4.0-dev libwebkitgtk-6.0-dev libsoup-3.0-dev libsecret-1-dev
  nlohmann-json3-dev libsqlite3-dev libxml2-dev libpsl-dev libqrencode-dev
  libpoppler-glib-dev libarchive-tools libpam0g-dev
  # Extension packages (zip, crx) are expanded by libarchive.
  libarchive-dev
  # The start-up check of the display's GL reads its renderer string through libepoxy.
  libepoxy-dev
  # Language names in the user's language, for the writing bar and the page menu.
  iso-codes
  libgtest-dev libgmock-dev libbenchmark-dev
  # The icon themes every symbol of the browser is drawn from.
  adwaita-icon-theme hicolor-icon-theme
  xvfb xauth dbus dbus-x11 gnome-keyring gcr libsecret-tools xdotool
  # The owner-check tests point the browser's PAM service at pam_exec and a script of theirs.
  libpam-modules
  # Tests of locale-dependent text need a German locale to be generated (see below).
  locales
  # The end-to-end tests read the program's accessibility tree and press its controls.
  at-spi2-core gir1.2-atspi-2.0 python3-gi
  # ...and read what the screen shows under the pointer.
  imagemagick
  # The QR sheet's code is read back from the screen; a page's sound goes to a null sink.
  zbar-tools pulseaudio
  # The desktop entry is checked against the desktop's own rules.
  desktop-file-utils
  # EasyList and EasyPrivacy, converted into the shipped content-blocking list at build time.
  webext-ublock-origin-firefox

  # The history benchmark measures its search against fzf's.
  fzf
  # The Markdown benchmark measures the answer parser against cmark's.
  libcmark-dev
  # The agent server benchmark measures its round trips against @playwright/mcp driving Chromium.
  chromium
  # Start-up and memory are measured against the browsers users pick instead: Chromium
  # (above) and Firefox ESR, which also writes the profile the Firefox import reads.
  firefox-esr
  # A start under a Wayland compositor that offers no seat is tested on weston's headless backend.
  weston
  # scripts/fuzz.sh fuzzes the parsers of outside input with AFL++'s GCC plugin.
  afl++
)

# Node.js runs the MCP client tests; a machine may already carry its own build.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests that a language name is written in its own words, and that numbers in
# stylesheets ignore a decimal comma, run in de_DE.UTF-8; Debian generates no locale
# until asked.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale de_DE.UTF-8"
  if grep -qE '^[# ]*de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
    "${sudo_cmd[@]}" sed -i -E 's/^[# ]*(de_DE\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  else
    echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
