#!/usr/bin/env bash
# Starts the game in a window; without a display it says so and points at the
# headless mode instead of failing inside the window system.
set -u
bin=$1; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != "offscreen" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "Run the game without a window instead: $bin --headless --frames 600" >&2
  exit 1
fi
exec "$bin" "$@"
