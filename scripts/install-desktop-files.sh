#!/usr/bin/env bash
# install-desktop-files.sh PROGRAM ICON-THEME DATA-FOLDER
# Puts the desktop entry, the session bus's service file and the icons into DATA-FOLDER
# (the user's XDG data folder), each naming PROGRAM.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$1 icons=$2 data=$3
mkdir -p "$data/applications" "$data/dbus-1/services" "$data/icons/hicolor"
sed "s|^Exec=vimek|Exec=$program|" "$root/data/org.vimek.Browser.desktop" > "$data/applications/org.vimek.Browser.desktop"
sed "s|@VIMEK_PROGRAM@|$program|" "$root/data/org.vimek.Browser.service.in" > "$data/dbus-1/services/org.vimek.Browser.service"
cp -R "$icons/." "$data/icons/hicolor/"
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$data/applications" >/dev/null 2>&1 || true
command -v gtk-update-icon-cache >/dev/null 2>&1 && gtk-update-icon-cache -q -t "$data/icons/hicolor" >/dev/null 2>&1 || true
