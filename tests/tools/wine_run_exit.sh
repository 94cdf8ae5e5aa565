#!/usr/bin/env bash
# scripts/wine-run judges a program by the exit code its Windows side ended with, even when Wine
# ends the Unix process by a signal afterwards. A preloaded library whose exit handler sleeps two
# seconds makes Wine's server kill the program once its Windows side has ended: run straight
# through Wine's loader, codes 0 and 3 then come back as 137; through wine-run as 0 and 3. A program
# killed once it has asked the system to end it keeps its code too. A program that crashes, or is
# killed before its Windows side ends, still fails and says how it ended, as does one that Wine
# cannot start. A code whose low byte is 0 (256, or an unhandled exception's such as 0xC0000100)
# never comes back as 0.
# The library (slow_exit.c) sleeps only in Wine's own programs, so that the scripts' own commands
# exit at once.
# Argument: the small test program that exits with the code it is given (tests/util/ExitWith.cpp).
set -uo pipefail
program=${1:?the path of kv_exit_with.exe}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/scripts/env.sh"
tmp=$(mktemp -d /tmp/kivora-wine-run-exit.XXXXXX)
trap 'rm -rf -- "$tmp"' EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }

# The slow exit, built for each side whose C library is here (kivora_build_preload).
kivora_build_preload "$root/tests/tools/slow_exit.c" "$tmp" slow.so || exit 1
slow="$tmp/\$LIB/slow.so"
kivora_prepare_prefix || exit 1

# run NAME COMMAND...: runs COMMAND with the slow exit; sets STATUS and ERR (its standard error).
run() {
  local name=$1
  shift
  LD_PRELOAD="$slow" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err"
  STATUS=$?
  ERR=$(cat -- "$tmp/$name.err")
}

# Without wine-run the slow exit is fatal: this is what the keeper mends.
# (Bash's own note on the killed child goes to the null device.)
{ run plain "${KIVORA_WINE_LAYOUT[@]}" "$(kivora_wine_loader "$program")" "$program" 3; } 2>/dev/null
[ "$STATUS" = 137 ] || fail "straight through Wine, code 3 with a slow exit came back as $STATUS, not 137 (SIGKILL)"

for code in 0 3; do
  run "code$code" "$root/scripts/wine-run" "$program" "$code"
  [ "$STATUS" = "$code" ] || fail "wine-run: code $code with a slow exit came back as $STATUS: $ERR"
  case $ERR in *signal*) fail "wine-run: code $code named a signal: $ERR" ;; esac
done
[[ $ERR == *"ended with exit code 3"* ]] || fail "wine-run: code 3 was not named: $ERR"

# A write to an address that no program owns is an access violation. Where the 32-bit program runs
# through the emulator, the fault reaches Wine without its trap number, and Wine reports it as an
# illegal instruction instead.
crashed=0xc0000005
if [ "$(kivora_wine_loader "$program")" = "$KIVORA_WINE32" ] && kivora_32bit_emulated; then
  crashed="0xc000001d (the emulator's report of the access violation)"
fi
run crash "$root/scripts/wine-run" "$program" crash
[ "$STATUS" != 0 ] || fail "wine-run: a crashing program came back as 0"
[[ $ERR == *"ended with the error status ${crashed%% *}"* ]] ||
  fail "wine-run: a crashing program was not named by its exception, $crashed: $ERR"

# A program that Wine cannot start (the page of its shared user data taken before Wine's code runs,
# as the C library's heap takes it where the kernel places the heap there): it fails, named as not
# started, with Wine's own error, never as a program ended from outside.
kivora_build_preload "$root/tests/tools/shared_page_taken.c" "$tmp" taken.so || exit 1
LD_PRELOAD="$tmp/\$LIB/taken.so" "$root/scripts/wine-run" "$program" 0 >/dev/null 2>"$tmp/unstarted.err"
STATUS=$?
ERR=$(cat -- "$tmp/unstarted.err")
[ "$STATUS" = 1 ] || fail "wine-run: a program that Wine could not start came back as $STATUS, not 1: $ERR"
[[ $ERR == *"failed to map the shared user data"*"Wine could not start $program (its Unix side exited with 1, reported as 1, before it reached its Wine server)"* ]] ||
  fail "wine-run: a program that Wine could not start was not named so after Wine's error: $ERR"
[[ $ERR != *"ended from outside"* ]] || fail "wine-run: a program that Wine could not start was named as ended from outside: $ERR"

# Unhandled exceptions whose codes end in a 0 byte: reported as 1. The debugger ends the program
# from outside, so the code kept is the exception's or the 1 that Wine's own exit makes of it; Wine
# names the exception either way.
for raised in 0xc0000100 0xe0000100; do
  run "raise_$raised" "$root/scripts/wine-run" "$program" raise "$raised"
  [ "$STATUS" = 1 ] || fail "wine-run: an unhandled exception $raised came back as $STATUS, not 1: $ERR"
  [[ $ERR == *"$raised"* ]] || fail "wine-run: the exception $raised was not named: $ERR"
done

# kill_loader RUNNER: kills by SIGKILL the loader that the wine-run RUNNER started (the child of its
# one child, the "pass" holder of scripts/pid-holder.c that a subshell replaces itself by), once it
# runs Wine's loader or preloader, natively or through the emulator.
holder=$(readlink -f "$(kivora_pid_holder)") || exit 1
kill_loader() {
  local child
  for _ in $(seq 600); do
    child=$(pgrep -P "$1")
    if [ -n "$child" ] && [ "$(readlink "/proc/$child/exe")" = "$holder" ]; then
      child=$(pgrep -P "$child")
    fi
    case $(basename "$(kivora_process_program "${child:-0}")") in
      wine*) kill -KILL "$child" && return 0 ;;
    esac
    sleep 0.1
  done
  fail "wine-run did not start the loader within 60 s"
  kill "$1" 2>/dev/null
}

# Killed before its Windows side ends: reported by the signal. The loader is found also where the
# cache's path runs through a symbolic link (the process's program is always the resolved path).
ln -s -- "$KIVORA_CACHE" "$tmp/cache-link"
for cache in "$KIVORA_CACHE" "$tmp/cache-link"; do
  LD_PRELOAD="$slow" "$root/scripts/wine-run" "$program" 0 600000 >/dev/null 2>"$tmp/killed.err" &
  runner=$!
  KIVORA_CACHE=$cache kill_loader "$runner"
  wait "$runner"
  STATUS=$?
  ERR=$(cat -- "$tmp/killed.err")
  [ "$STATUS" = 137 ] || fail "wine-run: a program killed while it ran came back as $STATUS, not 137 (cache $cache): $ERR"
  [[ $ERR == *"was ended by signal 9 (SIGKILL)"* ]] || fail "wine-run: the kill was not named (cache $cache): $ERR"
done

# Killed after it asked the system to end it with a code (as ExitProcess does first), before the
# process's last step: the code the system keeps comes back (1 for a code whose low byte is 0),
# and the kill is named, as is the code kept whole.
for end in 3:3:"exit code 3" 256:1:"exit code 256, reported as 1" 0xC0000100:1:"error status 0xc0000100"; do
  IFS=: read -r code expected named <<<"$end"
  "$root/scripts/wine-run" "$program" end "$code" >"$tmp/ended.out" 2>"$tmp/ended.err" &
  runner=$!
  for _ in $(seq 600); do
    grep -q ended "$tmp/ended.out" && break
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.1
  done
  if grep -q ended "$tmp/ended.out"; then
    kill_loader "$runner"
  else
    fail "the program ending with code $code did not say \"ended\" within 60 s"
    kill "$runner" 2>/dev/null
  fi
  wait "$runner"
  STATUS=$?
  ERR=$(cat -- "$tmp/ended.err")
  [ "$STATUS" = "$expected" ] ||
    fail "wine-run: a program killed after it ended with code $code came back as $STATUS, not $expected: $ERR"
  [[ $ERR == *"had ended its Windows side with exit code $((code)) when Wine's process was ended by signal 9"* ]] ||
    fail "wine-run: the kill after the end with code $code was not named: $ERR"
  [[ $ERR == *"ended with $named"* || $ERR == *"ended with the $named"* ]] ||
    fail "wine-run: the code $code was not named whole: $ERR"
done
# A program that starts a thread and ends at once (as every GoogleTest program does), run many times
# side by side: Wine's 32-bit side now and then crashes that thread while the program's request to
# end stops it, and the process dies by SIGSEGV; the code kept before that still comes back.
mkdir -p "$tmp/threads"
for i in $(seq 64); do
  echo "$i"
done | xargs -P 8 -I{} sh -c '"$1" "$2" thread 5 >/dev/null 2>"$3/{}.err"; echo $? >"$3/{}.status"' \
  sh "$root/scripts/wine-run" "$program" "$tmp/threads"
for status in "$tmp"/threads/*.status; do
  [ "$(cat -- "$status")" = 5 ] ||
    fail "wine-run: a program with a second thread, ending with code 5, came back as $(cat -- "$status"): $(cat -- "${status%.status}.err")"
done
[ "$failed" = 0 ] && echo PASS
exit $failed
