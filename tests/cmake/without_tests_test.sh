#!/usr/bin/env bash
# The bundle must configure and build without anything only the tests need.
#   packages: with BUILD_TESTING off, a machine without GoogleTest, Qt Test, X11 or XTest (each lookup is
#             switched off here, so any lookup left would fail) configures, and the default build compiles
#             the bundle and nothing of the tests or the benchmarks.
#   toggle:   one build folder serves both scripts: switched on the tests are there, switched off again
#             ctest finds none rather than running test programs that are no longer rebuilt.
set -euo pipefail
src=$1
mode=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build
no_test_packages=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
                  -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON)

configure() {
  if ! cmake -S "$src" -B "$build" -G "Unix Makefiles" "$@" >"$work/log" 2>&1; then
    echo "FAIL: cmake $* did not configure"
    cat "$work/log"
    exit 1
  fi
}
# test_count: the number of tests ctest finds in the build folder (0 when it finds no test file at all).
test_count() {
  ctest --test-dir "$build" -N 2>/dev/null | sed -n 's/^Total Tests: //p' | grep . || echo 0
}

case "$mode" in
packages)
  configure -DBUILD_TESTING=OFF "${no_test_packages[@]}"
  # The folders that the default build ("all") takes in, as CMake's makefiles list them.
  parts=$(sed -n 's|^all: \(.*\)/all$|\1|p' "$build/CMakeFiles/Makefile2" | tr '\n' ' ')
  case " $parts" in
  *" app "*) ;;
  *) echo "FAIL: the default build leaves out the program (it takes: $parts)"; exit 1 ;;
  esac
  case " $parts" in
  *" tests "* | *" bench "*) echo "FAIL: the default build takes in more than the bundle: $parts"; exit 1 ;;
  esac
  ;;
toggle)
  configure -DBUILD_TESTING=ON
  on=$(test_count)
  [ "$on" -gt 0 ] || { echo "FAIL: no tests with BUILD_TESTING on"; exit 1; }
  configure -DBUILD_TESTING=OFF
  off=$(test_count)
  [ "$off" -eq 0 ] || { echo "FAIL: $off tests left after switching BUILD_TESTING off"; exit 1; }
  configure -DBUILD_TESTING=ON
  [ "$(test_count)" -eq "$on" ] || { echo "FAIL: switched on again, $(test_count) tests instead of $on"; exit 1; }
  ;;
*)
  echo "usage: $0 SOURCE packages|toggle" >&2
  exit 2
  ;;
esac
echo "ok: $mode"
