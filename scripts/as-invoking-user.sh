#!/usr/bin/env bash
# Runs the command given as arguments as the user who started the scripts:
# run through sudo in that user's checkout, it runs as SUDO_USER, so the
# build and the tests never run as root and build/ stays the user's; else as
# whoever runs it. Only apt needs root (install-packages.sh).
set -euo pipefail

if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ] \
   && [ "$(stat -c %u .)" = "$(id -u "$SUDO_USER")" ]; then
  exec runuser -u "$SUDO_USER" -- "$@"
fi
exec "$@"
