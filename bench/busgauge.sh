#!/usr/bin/env bash
# Benchmark of busgauge against the machine's own limit: each mode runs as Corvane runs it (timed), then
# again with --memcpy, which makes the same process copy a buffer of the same size with a plain host
# memcpy; each rate is printed with its ratio to that memcpy figure. Goal: ratios between 0.75 and 1.25, each
# mode under 3 s. Usage: bench/busgauge.sh [runs]   (default 3; raw reports go to bench/out/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
build=${BUILD_DIR:-build}
tool="$build/Corvane.app/Contents/Resources/busgauge"
[ -x "$tool" ] || scripts/build.sh >/dev/null
out=bench/out
mkdir -p "$out"

now() { date +%s.%N; }
# field FILE LINE WIDTH: the last WIDTH characters of line LINE (counted from 1), as a reader cuts them.
field() { sed -n "${2}p" "$1" | awk -v w="$3" '{ print substr($0, length($0) - w + 1) }'; }
lastrate() { tail -n 1 "$1" | awk -v w="$2" '{ print substr($0, length($0) - w + 1) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
h2d_r=(); d2h_r=(); d2d_r=(); plain_t=(); shmoo_t=()

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "busgauge on: $("$tool" | sed -n 4p | sed 's/^Device: *//')   ($(nproc) cores)"
printf '%-4s %-7s %-22s %10s %10s %6s %8s\n' run mode rate MB/s memcpy ratio seconds
for ((i = 1; i <= runs; i++)); do
  t0=$(now); "$tool" > "$out/plain-$i.txt"; t1=$(now)
  "$tool" --memcpy > "$out/plain-memcpy-$i.txt"
  t2=$(now); "$tool" --dtod --mode=shmoo > "$out/shmoo-$i.txt"; t3=$(now)
  "$tool" --dtod --mode=shmoo --memcpy > "$out/shmoo-memcpy-$i.txt"
  plain_s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
  shmoo_s=$(awk -v a="$t2" -v b="$t3" 'BEGIN { printf "%.2f", b - a }')
  m=$(lastrate "$out/plain-memcpy-$i.txt" 7)
  h2d=$(field "$out/plain-memcpy-$i.txt" 13 7)
  d2h=$(field "$out/plain-memcpy-$i.txt" 17 7)
  ms=$(lastrate "$out/shmoo-memcpy-$i.txt" 8)
  d2d=$(field "$out/shmoo-memcpy-$i.txt" 92 8)
  h2d_r+=("$(ratio "$h2d" "$m")"); d2h_r+=("$(ratio "$d2h" "$m")"); d2d_r+=("$(ratio "$d2d" "$ms")")
  plain_t+=("$plain_s"); shmoo_t+=("$shmoo_s")
  printf '%-4s %-7s %-22s %10s %10s %6s %8s\n' "$i" plain "host to device" "$h2d" "$m" "$(ratio "$h2d" "$m")" "$plain_s"
  printf '%-4s %-7s %-22s %10s %10s %6s %8s\n' "$i" plain "device to host" "$d2h" "$m" "$(ratio "$d2h" "$m")" ""
  printf '%-4s %-7s %-22s %10s %10s %6s %8s\n' "$i" shmoo "device to device 64M" "$d2d" "$ms" "$(ratio "$d2d" "$ms")" "$shmoo_s"
done
echo "median ratio to memcpy: host to device $(median "${h2d_r[@]}"), device to host $(median "${d2h_r[@]}"),\
 device to device $(median "${d2d_r[@]}")   (goal: 0.75 to 1.25)"
echo "median run time: plain $(median "${plain_t[@]}") s, shmoo $(median "${shmoo_t[@]}") s   (goal: under 3 s)"
