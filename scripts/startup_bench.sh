#!/usr/bin/env bash
# Start-up benchmark: the program against a minimal Qt window, start to first mapped window, on
# a virtual X display. Usage: scripts/startup_bench.sh [BUILD-DIR] [RUNS]   (default build/rel, 15)
# Configure BUILD-DIR as a Release build (cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release)
# and build tmm_startup_timer, tmm_qt_minimal_window and TarnovaMM first.
set -eu
build=${1:-build/rel}
runs=${2:-15}
display=:${STARTUP_BENCH_DISPLAY:-93}
if [ -e "/tmp/.X${display#:}-lock" ]; then echo "display $display is in use; set STARTUP_BENCH_DISPLAY" >&2; exit 1; fi
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
echo "minimal Qt window (bare):"
"$build/bench/tmm_startup_timer" "$runs" -- "$build/bench/tmm_qt_minimal_window" | tail -1
echo "minimal Qt window (a caption and a button):"
"$build/bench/tmm_startup_timer" "$runs" -- "$build/bench/tmm_qt_minimal_window" --text | tail -1
echo "Tarnova MM (start screen):"
"$build/bench/tmm_startup_timer" "$runs" -- "$build/TarnovaMM/TarnovaMM" | tail -1
