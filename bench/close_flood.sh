#!/usr/bin/env bash
# Benchmark (not a test): how long Corvane takes to end when its window is closed while a tool floods
# it with output, in a private Xvfb. Each try starts the built Corvane in a bundle of fake tools, closes
# the window as a window manager does (WM_DELETE_WINDOW) 3 s after it showed, and times the exit
# (bench/close_timer.cpp). The cases: a devscout that prints NUL bytes without end, and one that prints
# 130,000 combining marks in one line and then waits. Prints each try, then min / median / max and how
# many tries took over 1 s.
#   bench/close_flood.sh [tries per case, default 10] [delay before the close in ms, default 3000]
# CORVANE_EXE=path times another build of the executable in the same bundle (an older one, say).
set -euo pipefail
cd "$(dirname "$0")/.."
tries=${1:-10}
delay=${2:-3000}
if [ -z "${CORVANE_CLOSE_IN_X:-}" ]; then
  scripts/build.sh >/dev/null
  CORVANE_CLOSE_IN_X=1 exec tests/x11/with_xvfb.sh "$0" "$@"
fi
built=build/Corvane.app/Contents
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -o "$work/close_timer" bench/close_timer.cpp -lX11
. bench/fake_bundle.sh
res=$(lay_out_bundle "$work" "${CORVANE_EXE:-$built/MacOS/Corvane}")
# One line of 130,000 combining marks (U+0301) on a base letter: costly for any text layout.
printf 'a' >"$res/marks.txt"
head -c 130000 /dev/zero | tr '\0' '\1' | sed 's/\x01/\xcc\x81/g' >>"$res/marks.txt"
printf '\n' >>"$res/marks.txt"

run_case() {
  local name=$1 body=$2 i line
  printf '#!/bin/sh\n%s\n' "$body" >"$res/devscout"
  chmod +x "$res/devscout"
  local times=()
  for ((i = 0; i < tries; i++)); do
    line=$("$work/close_timer" "$delay" "Corvane Sollmark & bandwidth 2.1" \
      "$work/Corvane.app/Contents/MacOS/Corvane" 2>/dev/null)
    echo "$name: $line (load $(cut -d' ' -f1 /proc/loadavg))"
    times+=("$(sed -n 's/^seconds=\([0-9.]*\) .*/\1/p' <<<"$line")")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v n="$name" '
    { t[NR] = $1; if ($1 > 1) over++ }
    END { printf "%s: min %.3f  median %.3f  max %.3f s, over 1 s in %d of %d\n",
                 n, t[1], t[int((NR + 1) / 2)], t[NR], over, NR }'
}

run_case "NUL flood" "cat /dev/zero"
run_case "combining marks" "cat marks.txt; exec sleep 600"
