#!/usr/bin/env bash
# Wine's server sends its last SIGKILL for an ended program to the program's bare process id, about
# half a second after the program closed its connection. A program whose Unix side ends between two
# of the server's checks leaves that id free, and the process that gets the id next is killed. The
# pid holder (scripts/pid-holder.c) keeps every such id taken until the server is done with it.
#
# The test runs in a process-id namespace of its own, with a Wine prefix and server of its own, so
# that the id it hands on can go to nobody else. A preloaded library (slow_exit.c) makes a program's
# Unix side end 350 ms after its Windows side, between two checks. The next id is then set to the
# ended program's id and a victim process started:
# - run straight through Wine's loader, the victim gets the id and is killed (the fault). Whether the
#   server's kill lands in that window depends on Wine's timing on a loaded machine, not on our code:
#   this half shows the fault when it happens and says so when it did not, but never fails the test;
# - through wine-run under the holder, the id is still taken: the victim gets another one and lives.
#   This half is the verdict.
# Where no such namespace can be made here (no privilege), the test is skipped (code 77).
# Argument: the small test program that exits with the code it is given (tests/util/ExitWith.cpp).
set -uo pipefail
program=${1:?the path of kv_exit_with.exe}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

if [ "${2:-}" != inside ]; then
  if ! unshare --pid --fork --mount-proc true 2>/dev/null ||
    ! unshare --pid --fork --mount-proc sh -c 'echo 500 >/proc/sys/kernel/ns_last_pid' 2>/dev/null; then
    echo "SKIP: no process-id namespace with a settable next id can be made here"
    exit 77
  fi
  exec unshare --pid --fork --mount-proc "$0" "$program" inside
fi

# Inside the namespace: this shell is its first process, and ends every other one when it ends.
tmp=$(mktemp -d /tmp/kivora-wine-pid-reuse.XXXXXX)
export KIVORA_WINEPREFIX=$tmp/prefix
. "$root/scripts/env.sh"
unset KIVORA_PID_HOLDER  # the holder of the run outside adopts nothing from inside the namespace
trap '"$KIVORA_WINESERVER" -k 2>/dev/null; rm -rf -- "$tmp"' EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }
kivora_build_preload "$root/tests/tools/slow_exit.c" "$tmp" slow.so || exit 1
holder=$(kivora_pid_holder) || exit 1
kivora_prepare_prefix || exit 1
"$KIVORA_WINESERVER" -p 2>/dev/null
loader=$(kivora_wine_loader "$program")
# Wine's own processes start with the first program: started before the cases, so that nothing but
# the victim starts a process while the next id is set.
"$root/scripts/wine-run" "$program" 0 || { echo "FAIL the first program did not run"; exit 1; }

export LD_PRELOAD="$tmp/\$LIB/slow.so" KIVORA_SLOW_EXIT_MS=350 KIVORA_SLOW_EXIT_PID_FILE=$tmp/pid

# victim: hands the ended program's id (from the pid file) on as the next one and starts a victim
# process that sleeps two seconds; sets PROGRAM to that id, VICTIM to the victim's id and
# VICTIM_STATUS to how it ended.
victim() {
  read -r PROGRAM <"$tmp/pid" || return 1
  echo $((PROGRAM - 1)) >/proc/sys/kernel/ns_last_pid
  sleep 2 &
  VICTIM=$!
  { wait "$VICTIM"; } 2>/dev/null
  VICTIM_STATUS=$?
}

# Straight through Wine's loader: the fault, when Wine's kill lands.
"${KIVORA_WINE_LAYOUT[@]}" "$loader" "$program" 0
victim
if [ "$VICTIM" != "$PROGRAM" ]; then
  echo "NOTE straight through Wine, the victim did not get the ended program's id $PROGRAM (it got $VICTIM): the fault was not shown this time"
elif [ "$VICTIM_STATUS" != 137 ]; then
  echo "NOTE straight through Wine, the victim with the ended program's id came back as $VICTIM_STATUS, not killed: Wine's kill did not land in that window this time"
else
  echo "straight through Wine, the victim with the ended program's id $PROGRAM was killed (SIGKILL): the fault shown"
fi

# Through wine-run under the holder.
export -f victim
export tmp
KIVORA_PID_HOLDER=$holder "$holder" hold bash -c '
  "$1/scripts/wine-run" "$2" 0 || echo "FAIL wine-run under the holder: the program ended with $?"
  victim
  [ "$VICTIM" != "$PROGRAM" ] || echo "FAIL under the holder, the ended program'"'"'s id $PROGRAM went to the victim"
  [ "$VICTIM_STATUS" = 0 ] || echo "FAIL under the holder, the victim came back as $VICTIM_STATUS"
' holder "$root" "$program" >"$tmp/held.out" 2>&1
cat -- "$tmp/held.out"
! grep -q FAIL "$tmp/held.out" || failed=1
[ "$failed" = 0 ] && echo PASS
exit $failed
