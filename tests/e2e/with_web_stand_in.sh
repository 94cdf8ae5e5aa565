#!/usr/bin/env bash
# Runs a command with the web browser's stand-in (tests/activex/web_test_control.cpp) registered in
# this tree's Wine prefix in place of the system's browser, and puts the system's browser back when
# the command ends, however it ends. Wine keeps no separate classes of the user, so the stand-in's
# registration writes over the browser's class key: that key is saved first (nothing is registered
# when it cannot be) and imported again after the stand-in's key is taken away, both in the registry
# view of the registration program (a 32-bit one registers in the 32-bit view). The case that uses
# it runs alone, so no other test meets the stand-in.
#   with_web_stand_in.sh <registration program> <command> [argument...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
register=$1; shift
key='HKLM\Software\Classes\CLSID\{8856F961-340A-11D0-A96B-00C04FD705A2}'
. "$root/scripts/env.sh"
view=/reg:64
[ "$(kivora_wine_loader "$register")" != "$KIVORA_WINE32" ] || view=/reg:32
work=$(mktemp -d)
saved="Z:${work//\//\\}\\browser.reg"
"$root/scripts/wine-run" reg export "$key" "$saved" /y "$view" > /dev/null
restore() {
  "$root/scripts/wine-run" "$register" /u > /dev/null || true
  "$root/scripts/wine-run" reg import "$saved" "$view" > /dev/null 2>&1 ||
    echo "with_web_stand_in.sh: the browser's class was not put back" >&2
  rm -rf -- "$work"
}
trap restore EXIT
"$root/scripts/wine-run" "$register" > /dev/null
"$@"
