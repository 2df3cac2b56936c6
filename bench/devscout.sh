#!/usr/bin/env bash
# Benchmark (not a test): times the whole devscout process against the floor that the OpenCL runtime sets,
# a program that only lists the platforms and devices (bench/list_devices.cpp). After one warm-up run each,
# the two take turns (default 21 runs each, or the first argument), so that a change in the machine's load
# weighs on both alike. Extra environment such as POCL_DEVICES passes through.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
scripts/build.sh >/dev/null
# The benchmark's own programs are left out of a build without the tests (./run.sh's).
cmake --build build --target list_devices measure >/dev/null
tool="build/Corvane.app/Contents/Resources/devscout"
floor="build/bench/list_devices"
measure="build/bench/measure"

"$tool" >/dev/null 2>&1 || true
"$floor" >/dev/null 2>&1 || true
for ((i = 0; i < runs; i++)); do
  echo "devscout $("$measure" 1 "$tool")"
  echo "list_devices $("$measure" 1 "$floor")"
done | awk -v n="$runs" -v load="$(cut -d' ' -f1 /proc/loadavg)" '
  function median(a, k,   i, j, t) {
    for (i = 2; i <= k; i++) { t = a[i]; for (j = i - 1; j > 0 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
  }
  {
    for (f = 2; f <= NF; f++) { split($f, kv, "="); v[kv[1]] = kv[2] }
    c = ++count[$1]
    if ($1 == "devscout") { tw[c] = v["median_ms"]; tc[c] = v["cpu_ms"]; if (v["peak_kb"] > tp) tp = v["peak_kb"] }
    else                  { fw[c] = v["median_ms"]; fc[c] = v["cpu_ms"]; if (v["peak_kb"] > fp) fp = v["peak_kb"] }
  }
  END {
    a = median(tw, n); b = median(fw, n); ac = median(tc, n); bc = median(fc, n)
    printf "%-14s %12s %14s %12s\n", "program", "median wall", "peak memory", "median cpu"
    printf "%-14s %9.1f ms %10d KiB %9.1f ms\n", "devscout", a, tp, ac
    printf "%-14s %9.1f ms %10d KiB %9.1f ms\n", "list_devices", b, fp, bc
    printf "ratio devscout/floor: wall %.2f, memory %.2f, cpu %.2f (%d runs each, load %s)\n", a / b, tp / fp, ac / bc, n, load
  }'
