#!/usr/bin/env bash
# Runs a program that needs an X display: on the display there is, else on a
# private Xvfb; exits 77 (skipped) when there is neither.
set -u
if [ -n "${DISPLAY:-}" ] && command -v xdpyinfo >/dev/null 2>&1 && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
fi
echo "no display and no xvfb-run: skipped" >&2
exit 77
