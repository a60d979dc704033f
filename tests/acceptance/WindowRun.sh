# Sourced by the window tests: skips the test (exit 77) without Xvfb, makes the work folder afresh, and
# turns LeakSanitizer off for the window runs: its tracer stops with a fatal error now and then among the
# software renderer's threads at exit under Xvfb. Leaks are looked for by the headless tests.
prepare_window_run() {  # work folder
  if ! command -v xvfb-run >/dev/null; then
    echo "SKIP: xvfb-run is not installed (Debian package xvfb); the window is not tested"
    exit 77
  fi
  rm -rf "$1" && mkdir -p "$1"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
