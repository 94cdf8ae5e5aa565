#!/usr/bin/env bash
# Wine's programs run with their Unix side's address layout fixed (KIVORA_WINE_LAYOUT in
# scripts/env.sh). Placed at random, the C library's heap of Wine's 64-bit loader lands anywhere in
# the gigabyte above it, and where it covers the page that Wine needs for the shared user data
# (0x7ffe0000) the program cannot start. In a prefix of its own, with the desktop keeper up (as a
# run starts it) and a program run through wine-run, every Wine process of the prefix (the program,
# the keeper, and the services and desktop that Wine started from them) must have the setting, and
# where a loader runs natively its heap must begin right after it (the loaders are linked at
# 0x7d000000). Skipped where the kernel refuses the setting (setup says so).
# Argument: the small test program that exits with the code it is given (tests/util/ExitWith.cpp).
set -uo pipefail
program=${1:?the path of kv_exit_with.exe}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tmp=$(mktemp -d /tmp/kivora-wine-layout.XXXXXX)
export KIVORA_WINEPREFIX=$tmp/prefix
. "$root/scripts/env.sh"
runner=
cleanup() {
  [ -z "$runner" ] || kill "$runner" 2>/dev/null
  kivora_stop_wine
  rm -rf -- "$tmp"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }
. "$root/tests/support/await.sh"
. "$root/tests/support/prefix_processes.sh"

if ! setarch --addr-no-randomize true 2>/dev/null; then
  echo "SKIP this machine's kernel refuses a fixed address layout (setarch --addr-no-randomize)"
  exit 77
fi
kivora_prepare_prefix || exit 1
kivora_start_wine

# The personality flag that turns address randomization off.
no_randomize=$((0x0040000))
# wine_processes: the ids of the Wine loaders (native or emulated) that run in this prefix.
wine_processes() {
  local pid
  for pid in $(prefix_processes); do
    case $(basename "$(kivora_process_program "$pid" 2>/dev/null)") in
      wine | wine64) echo "$pid" ;;
    esac
  done
}
program_runs() {
  local pid
  for pid in $(wine_processes); do
    grep -qF "$program" "/proc/$pid/cmdline" 2>/dev/null && return 0
  done
  return 1
}

"$root/scripts/wine-run" "$program" wait 0 600000 >"$tmp/out" 2>"$tmp/err" &
runner=$!
await 60 "the program to say \"waiting\"" grep -q waiting "$tmp/out" || exit 1
await 10 "the program's loader among the prefix's processes" program_runs || exit 1

checked=0
for pid in $(wine_processes); do
  what="$(tr -s '\0 ' '  ' <"/proc/$pid/cmdline" 2>/dev/null)(process $pid)"
  personality=$(cat "/proc/$pid/personality" 2>/dev/null) || continue  # ended meanwhile
  checked=$((checked + 1))
  (((0x$personality & no_randomize) != 0)) ||
    fail "$what runs with its address layout random (personality $personality)"
  # Where the loader runs natively (not through the emulator), its heap follows it.
  [ "$(readlink "/proc/$pid/exe")" = "$(kivora_process_program "$pid")" ] || continue
  heap=$(awk '$6 == "[heap]" { split($1, range, "-"); print range[1]; exit }' "/proc/$pid/maps" 2>/dev/null)
  [ -z "$heap" ] || (((0x$heap) < 0x7d100000)) ||
    fail "$what has its heap at 0x$heap, not right after the loader at 0x7d000000"
done
[ "$checked" -ge 3 ] || fail "found $checked of this prefix's Wine processes, not the program, the keeper and Wine's services"
[ "$failed" = 0 ] && echo "PASS ($checked processes)"
exit $failed
