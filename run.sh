#!/usr/bin/env bash
# Installs what is missing, builds the bundle and starts Corvane.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
exec build/Corvane.app/Contents/MacOS/Corvane "$@"
