#!/usr/bin/env bash
# A source tree that lacks one folder's CMakeLists.txt must fail to configure, naming the folder,
# rather than build less than the whole system (and fewer tests) without a word.
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# Each case: the folder that loses its CMakeLists.txt, then the options of the configuration. The
# benchmarks' folder is read whether or not the tests are built.
cases=("devscout" "app/run" "tests/e2e" "bench" "bench -DBUILD_TESTING=OFF")
n=0
for case in "${cases[@]}"; do
  read -r part options <<<"$case"
  # The tree's own path must not hold the part's name, so that only the error can name it.
  tree="$work/case$((n += 1))"
  mkdir -p "$tree"
  (cd "$src" && git ls-files -z --cached --others --exclude-standard | grep -zv '^build' | xargs -0 cp --parents -t "$tree")
  rm "$tree/$part/CMakeLists.txt"
  # shellcheck disable=SC2086 # the options are separate words
  if cmake -S "$tree" -B "$tree/build" $options >"$work/log" 2>&1; then
    echo "FAIL: configured without $part/CMakeLists.txt ($case)"
    status=1
  elif ! grep -q "$part" "$work/log"; then
    echo "FAIL: the error does not name $part ($case)"
    cat "$work/log"
    status=1
  else
    echo "ok: $case"
  fi
done
exit "$status"
