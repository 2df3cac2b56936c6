#!/usr/bin/env bash
# Benchmark (not a test): times the whole devscout process against the floor that the OpenCL runtime sets,
# a program that only lists the platforms and devices (bench/list_devices.cpp). Both run the same number
# of times (default 21, or the first argument) after one warm-up run each; extra environment such as
# POCL_DEVICES passes through.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
scripts/build.sh >/dev/null
tool="build/Corvane.app/Contents/Resources/devscout"
floor="build/bench/list_devices"
measure="build/bench/measure"

"$tool" >/dev/null 2>&1 || true
"$floor" >/dev/null 2>&1 || true
read -r tool_ms tool_kb < <("$measure" "$runs" "$tool" | sed 's/median_ms=\([^ ]*\) peak_kb=\(.*\)/\1 \2/')
read -r floor_ms floor_kb < <("$measure" "$runs" "$floor" | sed 's/median_ms=\([^ ]*\) peak_kb=\(.*\)/\1 \2/')

printf '%-14s %8s %14s\n' "program" "median" "peak memory"
printf '%-14s %6s ms %11s KiB\n' "devscout" "$tool_ms" "$tool_kb"
printf '%-14s %6s ms %11s KiB\n' "list_devices" "$floor_ms" "$floor_kb"
awk -v t="$tool_ms" -v f="$floor_ms" -v tk="$tool_kb" -v fk="$floor_kb" -v n="$runs" \
  'BEGIN { printf "ratio devscout/floor: time %.2f, memory %.2f (%d runs each)\n", t / f, tk / fk, n }'
