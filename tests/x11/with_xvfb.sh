#!/usr/bin/env bash
# Runs a command inside a private Xvfb server: the server picks a free display number itself
# (-displayfd), so tests in parallel never share or race for one. DISPLAY is set for the command, and
# Qt is told to use X11. The server ends with the command; the command's exit status is returned.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: with_xvfb.sh command [args...]" >&2; exit 2; }
dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$dir"' EXIT
mkfifo "$dir/fd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/fd" 2>"$dir/log" &
xvfb=$!
read -r -t 20 number <"$dir/fd" || { echo "with_xvfb.sh: Xvfb did not start" >&2; cat "$dir/log" >&2; exit 1; }
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
set +e
"$@"
status=$?
set -e
exit "$status"
