# Shared settings for the scripts; sourced, never run.
KIVORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KIVORA_CACHE=${KIVORA_CACHE:-$HOME/.cache/kivora}
KIVORA_BUILD=${KIVORA_BUILD:-$KIVORA_ROOT/build}
KIVORA_WINE=/usr/lib/wine/wine64
# A dedicated, pinned Wine prefix so that test runs are repeatable.
export WINEPREFIX=${KIVORA_WINEPREFIX:-$KIVORA_CACHE/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export TZ=UTC
export LC_ALL=C.UTF-8
