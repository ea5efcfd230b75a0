#!/usr/bin/env bash
# Installs the Debian 12 packages the walk-through needs to build, run and test. Idempotent: a package
# that is already installed is skipped, and nothing is fetched when all are present.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config
  # window (and X, whose word on a window's state the program reads), OpenGL and GLU, Mesa's software renderer
  libsdl2-dev libx11-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libegl-mesa0
  # tests and benchmarks
  googletest libgtest-dev libbenchmark-dev libtinyobjloader-dev
  # fuzzing with libFuzzer
  clang libclang-rt-14-dev
  # end-to-end runs of the real program under a virtual display
  xvfb xauth xdotool x11-utils imagemagick
  # end-to-end run under a real window manager: GNOME's, in its X11 mode, in its own session bus
  mutter dbus-daemon
  # the desktop matrix: more X11 window managers, and Xwayland under mutter's Wayland mode
  openbox xfwm4 fluxbox icewm i3-wm xwayland
  # the desktop matrix: keys pressed on mutter's Wayland mode through its remote-desktop interface (GIO)
  libglib2.0-dev
  # the Debian package: dependencies found by dpkg-shlibdeps (which needs file), checked by lintian;
  # its desktop entry checked by desktop-file-validate, its SVG icon drawn by rsvg-convert as menus do
  dpkg-dev file lintian desktop-file-utils librsvg2-bin
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
