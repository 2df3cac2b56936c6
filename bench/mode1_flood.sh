#!/usr/bin/env bash
# Benchmark (not a test): Corvane against an OpenCL_Sollmark that prints much before its report, in a
# private Xvfb. The animation's tool runs alongside the run (mode 1), which sleeps 5.1 s and then polls;
# a tool held on a full pipe meanwhile times a throttled program. For each size it reports the tool's run
# time alone (its output read by cat), its run time under Corvane, and Corvane's peak memory (VmHWM) once
# the tool has ended.
# Usage: bench/mode1_flood.sh [MB ...]   (default: 10 100). CORVANE=path measures another executable.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${CORVANE_FLOOD_IN_X:-}" ]; then
  [ -n "${CORVANE:-}" ] || scripts/build.sh >/dev/null
  CORVANE_FLOOD_IN_X=1 exec tests/x11/with_xvfb.sh "$0" "$@"
fi
built=build/Corvane.app/Contents
exe=${CORVANE:-$built/MacOS/Corvane}
fixtures=tests/run/fixtures
# Corvane stops the animation after five minutes; a little more and the case is called off.
limit=${LIMIT_S:-320}
work=$(mktemp -d)
corvane=
trap '[ -z "$corvane" ] || kill "$corvane" 2>/dev/null || true; rm -rf "$work"' EXIT
. bench/fake_bundle.sh
res=$(lay_out_bundle "$work" "$exe")
cp "$fixtures"/devscout_two_devices.txt "$fixtures"/busgauge_bandwidth.txt "$fixtures"/busgauge_shmoo.txt \
  "$fixtures"/sollmark_ok.txt "$res/"
printf '#!/bin/sh\ncat devscout_two_devices.txt\n' >"$res/devscout"
printf '#!/bin/sh\nif [ "$1" = --dtod ]; then cat busgauge_shmoo.txt; else cat busgauge_bandwidth.txt; fi\n' \
  >"$res/busgauge"
# The flooding animation: BYTES of frame lines, then its report; it notes when it started and ended.
cat >"$res/OpenCL_Sollmark" <<'EOF'
#!/bin/sh
date +%s.%N > started
yes 'frame 000123 rendered in 0.0061 s' | head -c "$(cat bytes)"
cat sollmark_ok.txt
date +%s.%N > ended
EOF
chmod +x "$res/devscout" "$res/busgauge" "$res/OpenCL_Sollmark"

span() { awk -v s="$(cat "$1")" -v e="$(cat "$2")" 'BEGIN { printf "%.2f", e - s }'; }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores"
printf '%-8s %10s %14s %10s\n' output "alone (s)" "Corvane (s)" "peak (MB)"
for mb in "${@:-10 100}"; do
  for size in $mb; do
    echo $((size * 1000000)) >"$res/bytes"
    rm -f "$res/started" "$res/ended"
    (cd "$res" && ./OpenCL_Sollmark aa w | cat >/dev/null)
    alone=$(span "$res/started" "$res/ended")
    rm -f "$res/started" "$res/ended"
    "$work/Corvane.app/Contents/MacOS/Corvane" >/dev/null 2>&1 &
    corvane=$!
    under="stopped"
    for ((i = 0; i < limit * 20; i++)); do
      [ -s "$res/ended" ] && break
      kill -0 "$corvane" 2>/dev/null || break
      sleep 0.05
    done
    if [ -s "$res/ended" ]; then under=$(span "$res/started" "$res/ended"); fi
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$corvane/status" 2>/dev/null || echo 0)
    kill "$corvane" 2>/dev/null || true
    wait "$corvane" 2>/dev/null || true
    corvane=
    printf '%-8s %10s %14s %10.1f\n' "${size} MB" "$alone" "$under" "$(awk -v k="${peak:-0}" 'BEGIN { print k / 1024 }')"
  done
done
