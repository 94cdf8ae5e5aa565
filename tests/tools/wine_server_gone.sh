#!/usr/bin/env bash
# What a run's shared Wine pieces do to a program when they go away. Each case runs in a Wine prefix
# of its own, with a server and a desktop of its own, so that ending them touches no other test.
#   server-end: a program whose Wine server is ended while it runs (wineserver -k, as the end of a
#     run does) never passes: Wine ends it from outside, and its Unix side exits with whatever code
#     its last thread had, often 0. wine-run comes back non-zero and names the reason.
#   desktop-pipe: with the run's desktop keeper up (kivora_start_wine) and the desktop process
#     ended, a program that needs the desktop, run as a build step whose output is read through a
#     pipe to its end, starts a new desktop process, which the keeper then keeps, and which keeps
#     the standard error it was handed for as long as it lives; yet the pipe reaches its end as soon
#     as the program ends.
# Arguments: the small test program that exits with the code it is given (tests/util/ExitWith.cpp),
# and the case.
set -uo pipefail
program=${1:?the path of kv_exit_with.exe}
case=${2:?the case: server-end or desktop-pipe}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tmp=$(mktemp -d /tmp/kivora-wine-server-gone.XXXXXX)
export KIVORA_WINEPREFIX=$tmp/prefix
. "$root/scripts/env.sh"
background=()
cleanup() {
  [ ${#background[@]} -eq 0 ] || kill -- "${background[@]}" 2>/dev/null
  kivora_stop_wine
  rm -rf -- "$tmp"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }
kivora_prepare_prefix || exit 1

. "$root/tests/support/await.sh"
. "$root/tests/support/prefix_processes.sh"

# desktop_processes: the ids of this prefix's desktop processes (Wine's explorer.exe /desktop).
desktop_processes() {
  local pid
  for pid in $(prefix_processes); do
    tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q 'explorer\.exe.*/desktop' && echo "$pid"
  done
}
has_desktop() { [ -n "$(desktop_processes)" ]; }
no_desktop() { [ -z "$(desktop_processes)" ]; }
# holders_of_pipe PIPE: the processes that have the pipe PIPE ("pipe:[inode]") open, at either end.
holders_of_pipe() {
  local link pid
  for link in /proc/[0-9]*/fd/*; do
    [ "$(readlink "$link" 2>/dev/null)" = "$1" ] || continue
    pid=${link#/proc/}
    pid=${pid%%/*}
    echo "$pid ($(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline"))"
  done | sort -u
}

case $case in
  server-end)
    "$KIVORA_WINESERVER" -p 2>/dev/null
    "$root/scripts/wine-run" "$program" wait 3 600000 >"$tmp/out" 2>"$tmp/err" &
    runner=$!
    background=("$runner")
    if await 60 "the program to say \"waiting\"" grep -q waiting "$tmp/out"; then
      "$KIVORA_WINESERVER" -k 2>/dev/null
      await 60 "wine-run to end once the server was ended" eval '! kill -0 "$runner" 2>/dev/null'
    fi
    kill "$runner" 2>/dev/null
    wait "$runner"
    status=$?
    background=()
    err=$(cat -- "$tmp/err")
    [ "$status" != 0 ] || fail "wine-run: a program whose server was ended while it ran came back as 0: $err"
    [[ $err == *"was ended from outside"*"its Wine server shut down or went away"* ]] ||
      fail "wine-run: the end from outside was not named: $err"
    ;;
  desktop-pipe)
    # The desktop goes away as it does when its users leave: the keeper's interpreter ends, and Wine
    # closes the desktop a second later. A new keeper then starts no desktop process by itself.
    kivora_start_wine
    await 60 "the desktop keeper's desktop process" has_desktop || exit 1
    exec {KIVORA_DESKTOP_FD}>&-
    await 30 "the desktop process to end once its keeper had ended" no_desktop || exit 1
    kivora_start_wine
    has_desktop && { fail "the new keeper started a desktop process: the case shows nothing"; exit 1; }
    mkfifo "$tmp/pipe"
    # The build step: the program's output and its status, into a pipe read to its end.
    cat <"$tmp/pipe" >"$tmp/step.out" &
    reader=$!
    { "$root/scripts/wine-run" "$program" desktop 0 2>&1; echo $? >"$tmp/status"; } >"$tmp/pipe" &
    step=$!
    background=("$reader" "$step")
    if await 120 "the program to end" test -s "$tmp/status"; then
      [ "$(cat -- "$tmp/status")" = 0 ] || fail "the program ended with $(cat -- "$tmp/status"): $(cat -- "$tmp/step.out")"
      pipe=$(readlink "/proc/$reader/fd/0")
      await 30 "the step's pipe to reach its end once the program had ended" eval '! kill -0 "$reader" 2>/dev/null' ||
        echo "the pipe $pipe is held by: $(holders_of_pipe "$pipe")"
      has_desktop || fail "the program started no desktop process: the case shows nothing"
    fi
    ;;
  *)
    echo "unknown case: $case" >&2
    exit 2
    ;;
esac
[ "$failed" = 0 ] && echo PASS
exit $failed
