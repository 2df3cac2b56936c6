#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; with --sanitize, the unit tests are built
# and run under AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/. build/ is the folder that
# ./run.sh builds the bundle in: switching the tests back on there reuses what it built.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR=build-asan scripts/build.sh -DCORVANE_SANITIZE=ON -DBUILD_TESTING=ON
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
    ctest --test-dir build-asan -L unit --output-on-failure -j"$(nproc)"
else
  scripts/build.sh -DBUILD_TESTING=ON
  ctest --test-dir build --output-on-failure -j"$(nproc)"
fi
