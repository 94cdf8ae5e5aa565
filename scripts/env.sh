# Shared settings for the scripts; sourced, never run.
KIVORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KIVORA_CACHE=${KIVORA_CACHE:-$HOME/.cache/kivora}
KIVORA_BUILD=${KIVORA_BUILD:-$KIVORA_ROOT/build}
KIVORA_WINE=/usr/lib/wine/wine64
# The cross-built dependencies, in a folder named after a hash of the scripts that build them.
export KIVORA_DEPS=$KIVORA_CACHE/deps-win-$(cat "$KIVORA_ROOT"/scripts/deps/*.sh | sha256sum | cut -c1-12)
# A dedicated, pinned Wine prefix so that test runs are repeatable.
export WINEPREFIX=${KIVORA_WINEPREFIX:-$KIVORA_CACHE/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export TZ=UTC
export LC_ALL=C.UTF-8

# Starts Xvfb on a free display unless one is given; sets DISPLAY and KIVORA_XVFB_PID.
kivora_start_xvfb() {
  KIVORA_XVFB_PID=
  [ -n "${DISPLAY:-}" ] && return 0
  local n=90
  while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
  Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  KIVORA_XVFB_PID=$!
  export DISPLAY=:$n
  local i
  for i in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && return 0; sleep 0.1; done
  echo "Xvfb did not start on :$n" >&2
  return 1
}

kivora_stop_xvfb() {
  [ -n "${KIVORA_XVFB_PID:-}" ] && kill "$KIVORA_XVFB_PID" 2>/dev/null
  KIVORA_XVFB_PID=
}
