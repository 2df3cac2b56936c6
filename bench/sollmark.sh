#!/usr/bin/env bash
# Benchmark of OpenCL_Sollmark: best frame rate and run time with and without anti-aliasing, windowed as
# Corvane runs it ("aa w") and full screen. Usage: bench/sollmark.sh [runs]   (default 2; raw output goes to
# bench/out/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-2}
build=${BUILD_DIR:-build}
tool="$build/Corvane.app/Contents/Resources/OpenCL_Sollmark"
[ -x "$tool" ] || scripts/build.sh >/dev/null
out=bench/out
mkdir -p "$out"

now() { date +%s.%N; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "OpenCL_Sollmark ($(nproc) cores)"
printf '%-4s %-8s %10s %8s\n' run args "best fps" seconds
for ((i = 1; i <= runs; i++)); do
  for args in "w" "aa w" "" "aa"; do
    name=${args// /-}
    t0=$(now); "$tool" $args > "$out/sollmark-${name:-full}-$i.txt"; t1=$(now)
    fps=$(tail -c 15 "$out/sollmark-${name:-full}-$i.txt" | sed 's/fps//; s/ //g')
    printf '%-4s %-8s %10s %8s\n' "$i" "${args:-(none)}" "$fps" "$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')"
  done
done
