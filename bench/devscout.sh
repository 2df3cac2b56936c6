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

figures() {
  "$1" >/dev/null 2>&1 || true
  "$measure" "$runs" "$1" | sed 's/median_ms=\([^ ]*\) peak_kb=\([^ ]*\) cpu_ms=\(.*\)/\1 \2 \3/'
}
read -r tool_ms tool_kb tool_cpu < <(figures "$tool")
read -r floor_ms floor_kb floor_cpu < <(figures "$floor")

printf '%-14s %12s %14s %12s\n' "program" "median wall" "peak memory" "median cpu"
printf '%-14s %9s ms %10s KiB %9s ms\n' "devscout" "$tool_ms" "$tool_kb" "$tool_cpu"
printf '%-14s %9s ms %10s KiB %9s ms\n' "list_devices" "$floor_ms" "$floor_kb" "$floor_cpu"
awk -v t="$tool_ms" -v f="$floor_ms" -v tk="$tool_kb" -v fk="$floor_kb" -v tc="$tool_cpu" -v fc="$floor_cpu" \
  -v n="$runs" -v load="$(cut -d' ' -f1 /proc/loadavg)" \
  'BEGIN { printf "ratio devscout/floor: wall %.2f, memory %.2f, cpu %.2f (%d runs each, load %s)\n",
           t / f, tk / fk, tc / fc, n, load }'
