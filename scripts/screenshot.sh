#!/usr/bin/env bash
# Takes the README's screenshot: the real main window under a virtual X
# server (xvfb-run), the sample station file examples/POSTO.DSC opened
# through the menu with its daily values, and the frequency table shown.
#
#   scripts/screenshot.sh [screenshot_run] [picture.png]
#
# Defaults: build/tests/screenshot_run and docs/screenshot.png. Exits 77
# (the test's "skipped") when xvfb-run is not installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runner="${1:-$root/build/tests/screenshot_run}"
picture="${2:-$root/docs/screenshot.png}"

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (Debian packages xvfb and xauth): no screenshot taken." >&2
  exit 77
fi

QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  "$runner" "$root/examples/POSTO.DSC" "$picture"
echo "Screenshot saved in $picture"
