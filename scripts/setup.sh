#!/usr/bin/env bash
# Installs the Debian 12 or 13 packages the walk-through needs to build, run and test. Idempotent: a package
# that is already installed (or provided by an installed one) is skipped, and nothing is fetched when all are
# present.
# With "web", only what the browser version needs (scripts/web.sh): Debian's emscripten (which brings clang,
# its C++ library and node), CMake and Ninja, and stb for the bitmaps (found by pkg-config, also in the
# generator's build, which links the picture writers). With "browser-tests", only what the
# browser tests add (tests/web/setup.sh): Debian's Chromium, and node with npm.
set -euo pipefail

web_packages=(emscripten cmake ninja-build pkg-config libstb-dev)
browser_test_packages=(chromium nodejs npm)

packages=(
  # build (tinyobjloader: what the benchmarks measure the model converter's OBJ reading against)
  g++ cmake ninja-build pkg-config libtinyobjloader-dev
  # build, too: the model converter's glTF reader (tinygltf) and the PNG and JPEG decoder and scaler for
  # the pictures in glTF files (stb)
  libtinygltf-dev libstb-dev
  # build, too: compressed glTF, Draco meshes (KHR_draco_mesh_compression) and meshopt buffer views
  # (EXT_meshopt_compression), and the JSON parser that looks at a glTF file before tinygltf does
  libdraco-dev libmeshoptimizer-dev nlohmann-json3-dev
  # the manual pages, written by the build from the programs' --help
  help2man
  # window (and X, whose word on a window's state the program reads), OpenGL and GLU, Mesa's software renderer
  libsdl2-dev libx11-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libegl-mesa0
  # the browser's fixed-function layer, built and tested natively on Mesa's OpenGL ES 3: its header
  libgles-dev
  # tests and benchmarks; GNU time measures the real program's peak resident memory in the robustness runs
  googletest libgtest-dev libbenchmark-dev time
  # fuzzing with libFuzzer
  clang libclang-rt-dev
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
  # its manual pages shown by man --warnings, its software-centre metadata checked by appstreamcli
  man-db appstream
)

case "${1:-}" in
  web) packages=("${web_packages[@]}") ;;
  browser-tests) packages=("${browser_test_packages[@]}") ;;
esac

# What is installed, by name and by what each installed package provides in another's place (sdl2-compat's
# libsdl2-compat-dev provides libsdl2-dev on Debian 13: scripts/desktop-matrix.sh puts it there).
installed=" $(dpkg-query -W -f='${db:Status-Abbrev}|${Package}, ${Provides}\n' 2>/dev/null |
  sed -n 's/^ii *|//p' | tr ',' '\n' | sed 's/(.*//; s/:.*//' | tr -d ' ' | tr '\n' ' ') "
missing=()
for package in "${packages[@]}"; do
  [[ $installed == *" $package "* ]] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
