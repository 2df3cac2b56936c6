#!/usr/bin/env bash
# Benchmark of busgauge against the machine's own limit: each mode runs as Corvane runs it (timed), then
# again with --memcpy, which makes the same process copy a buffer of the same size with a plain host
# memcpy; each rate is printed with its ratio to that memcpy figure. Goal: ratios of 0.75 or more, each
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
  printf '%-4s %-7s %-22s %10s %10s %6s %8s\n' "$i" plain "host to device" "$h2d" "$m" "$(ratio "$h2d" "$m")" "$plain_s"
  printf '%-4s %-7s %-22s %10s %10s %6s %8s\n' "$i" plain "device to host" "$d2h" "$m" "$(ratio "$d2h" "$m")" ""
  printf '%-4s %-7s %-22s %10s %10s %6s %8s\n' "$i" shmoo "device to device 64M" "$d2d" "$ms" "$(ratio "$d2d" "$ms")" "$shmoo_s"
done
