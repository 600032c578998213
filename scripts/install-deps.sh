#!/usr/bin/env bash
# Installs the Debian packages that are missing: "build" for the game,
# "web" for its browser build alone (none of the desktop's libraries), "test"
# for all that and every test.
set -euo pipefail

# libglut-dev brings OpenGL's and GLU's headers, which freeglut's header includes.
build_packages=(cmake g++ make pkg-config libglut-dev libgl-dev libx11-dev libpng-dev
                libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev libglib2.0-dev libncurses-dev)
# openbox: without a window manager no window is active, and Orca hears no page.
test_packages=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils x11-apps
               x11-xserver-utils faketime desktop-file-utils man-db dpkg-dev
               file python3 lintian appstream devscripts clang libclang-rt-dev
               dbus dbus-bin at-spi2-core orca speech-dispatcher espeak-ng python3-pyatspi
               python3-gi gir1.2-atspi-2.0 tmux ncurses-bin speech-dispatcher-espeak-ng
               pulseaudio gnome-terminal openbox chromium chromium-driver python3-selenium
               firefox-esr python3-websockets)
# emscripten brings Debian's node with it, which its compiler (and the tool
# that draws the site's icons) runs on; python3 serves the site.
web_packages=(emscripten cmake make python3)

wanted=("${build_packages[@]}")
case "${1:-build}" in
  web) wanted=("${web_packages[@]}") ;;
  test) wanted+=("${web_packages[@]}" "${test_packages[@]}") ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
