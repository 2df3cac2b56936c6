#!/usr/bin/env bash
# Benchmark (not a test): Corvane against a devscout that floods its output, in a private Xvfb. For each
# case it reports the time from the program's start until the next message box (the device scan's
# "only a CPU" box) and the program's peak memory by then (VmHWM). The cases: a devscout that prints
# nothing (the floor), one that prints 100 MB of line feeds, one that prints lines for 20 s.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${CORVANE_FLOOD_IN_X:-}" ]; then
  scripts/build.sh >/dev/null
  CORVANE_FLOOD_IN_X=1 exec tests/x11/with_xvfb.sh "$0" "$@"
fi
built=build/Corvane.app/Contents
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. bench/fake_bundle.sh
res=$(lay_out_bundle "$work" "$built/MacOS/Corvane")

# The box is the top-level window titled "Corvane" with the program's class (a 1x1 helper shares the title).
box_open() { xwininfo -root -children 2>/dev/null | grep -q '"Corvane": ("Corvane"'; }

run_case() {
  local name=$1 body=$2
  printf '#!/bin/sh\n%s\n' "$body" >"$res/devscout"
  chmod +x "$res/devscout"
  local start end pid peak
  start=$(date +%s.%N)
  "$work/Corvane.app/Contents/MacOS/Corvane" >/dev/null 2>&1 &
  pid=$!
  until box_open; do
    kill -0 "$pid" 2>/dev/null || { echo "$name: Corvane ended early" >&2; return 1; }
    sleep 0.02
  done
  end=$(date +%s.%N)
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v n="$name" -v s="$start" -v e="$end" -v k="$peak" \
    'BEGIN { printf "%-22s %6.2f s to the box   peak %6.1f MB\n", n, e - s, k / 1024 }'
}

run_case "quiet" "true"
run_case "100 MB of line feeds" "head -c 100000000 /dev/zero | tr '\\0' '\\n'"
run_case "lines for 20 s" "timeout 20 yes 'a line that a flooding tool prints'"
