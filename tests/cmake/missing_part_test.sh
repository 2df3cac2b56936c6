#!/usr/bin/env bash
# A source tree that lacks one folder's CMakeLists.txt must fail to configure, naming the folder,
# rather than build less than the whole system (and fewer tests) without a word.
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for part in devscout app/run tests/e2e; do
  tree="$work/${part//\//_}"
  mkdir -p "$tree"
  (cd "$src" && git ls-files -z --cached --others --exclude-standard | grep -zv '^build' | xargs -0 cp --parents -t "$tree")
  rm "$tree/$part/CMakeLists.txt"
  if cmake -S "$tree" -B "$tree/build" >"$work/log" 2>&1; then
    echo "FAIL: configured without $part/CMakeLists.txt"
    status=1
  elif ! grep -q "$part" "$work/log"; then
    echo "FAIL: the error does not name $part"
    cat "$work/log"
    status=1
  else
    echo "ok: $part"
  fi
done
exit "$status"
