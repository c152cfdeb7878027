#!/usr/bin/env bash
# Starts a program; on a machine without a display it runs under a virtual one.
set -euo pipefail
program="$1"; shift || true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$@"
fi
echo "No display found: running under a virtual X server."
exec bash "$(dirname "$0")/virtual-x.sh" "-screen 0 1600x1000x24" "$program" "$@"
