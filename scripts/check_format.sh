#!/usr/bin/env bash
# Fails when a C or C++ file differs from what the committed .clang-format files make of it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.c' '*.cpp' '*.h' '*.hpp' | xargs -0 clang-format --dry-run --Werror
