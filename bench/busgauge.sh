#!/usr/bin/env bash
# Benchmark (not a test) of busgauge against the machine's own limits. Each run times both modes as Corvane
# runs them, then runs them again with --memcpy, which makes the same process copy a buffer of the same size
# with a host memcpy, once on one thread and once split over one thread per core (each copy whole before
# the next, as on a device queue). The runs take turns, so that a change in the machine's load weighs on
# every figure alike; min, median and max are printed, with the load average before and after.
# Goals: host to device and device to host 0.75 to 1.25 of the one-thread memcpy (what the runtime's own
# transfer path allows); device to device 64 MiB at least 0.5 of the all-core memcpy; each mode under 3 s.
# Usage: bench/busgauge.sh [runs]   (default 5; raw reports go to bench/out/)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
build=${BUILD_DIR:-build}
tool="$build/Corvane.app/Contents/Resources/busgauge"
[ -x "$tool" ] || scripts/build.sh >/dev/null
out=bench/out
mkdir -p "$out"

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
# field FILE LINE WIDTH: the last WIDTH characters of line LINE (counted from 1), as a reader cuts them.
field() { sed -n "${2}p" "$1" | awk -v w="$3" '{ print substr($0, length($0) - w + 1) }'; }
# reference FILE TITLE WIDTH: the rate of the memcpy block whose title holds TITLE (two lines below it).
reference() {
  awk -v t="$2" -v w="$3" 'index($0, t) { row = NR + 2 } NR == row { print substr($0, length($0) - w + 1) }' "$1"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# stats VALUES...: min, median and max.
stats() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%10s %10s %10s", v[1], m, v[NR] }'
}

h2d=(); d2h=(); d2d=(); one=(); all=(); h2d_r=(); d2h_r=(); d2d_r=(); plain_t=(); shmoo_t=()
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "busgauge on: $("$tool" | sed -n 4p | sed 's/^Device: *//')   ($(nproc) cores)"
"$tool" --dtod --mode=shmoo > /dev/null  # a first run compiles the copy kernel; the runtime caches it
for ((i = 1; i <= runs; i++)); do
  t0=$(now); "$tool" > "$out/plain-$i.txt"; t1=$(now)
  "$tool" --memcpy > "$out/plain-memcpy-$i.txt"
  t2=$(now); "$tool" --dtod --mode=shmoo > "$out/shmoo-$i.txt"; t3=$(now)
  "$tool" --dtod --mode=shmoo --memcpy > "$out/shmoo-memcpy-$i.txt"
  plain_t+=("$(seconds "$t0" "$t1")"); shmoo_t+=("$(seconds "$t2" "$t3")")
  m1=$(reference "$out/plain-memcpy-$i.txt" "one thread" 7)
  h=$(field "$out/plain-memcpy-$i.txt" 13 7); d=$(field "$out/plain-memcpy-$i.txt" 17 7)
  s=$(field "$out/shmoo-memcpy-$i.txt" 92 8)
  ms1=$(reference "$out/shmoo-memcpy-$i.txt" "one thread" 8)
  msn=$(reference "$out/shmoo-memcpy-$i.txt" "threads (reference)" 8)
  h2d+=("$h"); d2h+=("$d"); d2d+=("$s"); one+=("$ms1"); all+=("$msn")
  h2d_r+=("$(ratio "$h" "$m1")"); d2h_r+=("$(ratio "$d" "$m1")"); d2d_r+=("$(ratio "$s" "$msn")")
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$runs runs taking turns                          min     median        max"
echo "host to device, MB/s                    $(stats "${h2d[@]}")"
echo "device to host, MB/s                    $(stats "${d2h[@]}")"
echo "device to device 64 MiB, MB/s           $(stats "${d2d[@]}")"
echo "host memcpy 64 MiB, one thread, MB/s    $(stats "${one[@]}")"
echo "host memcpy 64 MiB, all cores, MB/s     $(stats "${all[@]}")"
echo "host to device / one-thread memcpy      $(stats "${h2d_r[@]}")   (goal 0.75 to 1.25)"
echo "device to host / one-thread memcpy      $(stats "${d2h_r[@]}")   (goal 0.75 to 1.25)"
echo "device to device / all-core memcpy      $(stats "${d2d_r[@]}")   (goal 0.5 or more)"
echo "plain mode, s                           $(stats "${plain_t[@]}")   (goal under 3)"
echo "shmoo mode, s                           $(stats "${shmoo_t[@]}")   (goal under 3)"
