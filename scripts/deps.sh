#!/usr/bin/env bash
# Installs what is missing on Debian 12: "run" what building and running the bundle need, "test" that and
# what the tests and CI's format check need (the default).
set -euo pipefail
run_packages=(
  build-essential cmake pkg-config
  ocl-icd-opencl-dev opencl-c-headers opencl-clhpp-headers pocl-opencl-icd
  libegl-dev libegl-mesa0 libgl1-mesa-dri libgles-dev
  qt6-base-dev libgl-dev
  fonts-dejavu-core fonts-urw-base35
)
# git lists the files for the format check and the configuration test; locales builds the comma locale
# that the text tests switch to; x11-utils has the xwininfo that bench/flood.sh finds the window with.
test_packages=(
  git
  libgtest-dev libgmock-dev
  xvfb xauth libx11-dev libxtst-dev x11-utils
  locales clang-format
)
case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/deps.sh [run|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
