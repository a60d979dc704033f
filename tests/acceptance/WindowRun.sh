# Sourced by the window tests: skips the test (exit 77) without Xvfb and makes the work folder afresh.
prepare_window_run() {  # work folder
  if ! command -v xvfb-run >/dev/null; then
    echo "SKIP: xvfb-run is not installed (Debian package xvfb); the window is not tested"
    exit 77
  fi
  rm -rf "$1" && mkdir -p "$1"
}
