#!/usr/bin/env bash
# Builds the program, opens its real window on a private X server, lets it fly
# for a few seconds along path 1 and saves the window as docs/screenshot.png.
#   FLIGHT_SECONDS=4 (default): how long it plays before the picture is taken
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target mandelflight

work=$(mktemp -d)
xvfb_pid= program_pid=
cleanup() {
  # The program first, so that it does not see its display go away.
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; wait "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 600); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

./build/release/app/mandelflight &
program_pid=$!
window=
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '^MANDELBROT SET$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 1

# The middle of "Start" (574 + 69 / 2, 560 + 29 / 2 in the window): path 1.
xdotool mousemove --window "$window" 608 574 click 1
sleep "${FLIGHT_SECONDS:-4}"

mkdir -p docs
# Without time stamps, so that the same picture makes the same file.
xwd -silent -id "$window" | convert xwd:- -define png:exclude-chunks=date,time -strip png:docs/screenshot.png
echo "saved docs/screenshot.png"
