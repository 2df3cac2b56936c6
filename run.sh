#!/usr/bin/env bash
# Installs what building and running need, builds the bundle alone (no tests, no benchmarks) and starts
# Corvane. The tests stay switched off in build/ until ./test.sh switches them back on.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh run
scripts/build.sh -DBUILD_TESTING=OFF
exec build/Corvane.app/Contents/MacOS/Corvane "$@"
