#!/usr/bin/env bash
# scripts/bench and scripts/play as a user runs them in a fresh checkout with no display, where the
# build they start runs steps under Wine before their own programs run. Each case runs in a
# checkout of its own (a run of the tests' checkout would wait for the run lock of the one that runs
# the tests): a copy of the scripts whose build is a stand-in that does what matters of the real
# one quickly: a step under Wine that needs the desktop, then the programs the case runs. The floor
# programs' bare window, which paints once and closes, is both that step and the stand-in for the
# player: it can open its window only on a desktop with a display, and a desktop that a build step
# started without one stays for the programs after it while it has users (the desktop keeper).
#   bench-first-run: the bench's build runs with its display, and the bench measures and ends with 0.
#   bench-failed-measure: of two measures, one fails (its program writes no results): the other is
#     measured and printed, the failed one says why, and the bench ends with 1 and says how many
#     failed. (Its build runs no step.)
#   play-first-run: scripts/play starts an X server before its build, and the player shows its
#     window and ends with 0.
# Arguments: the small test program that exits with the code it is given (tests/util/ExitWith.cpp),
# the floor programs' bare window (tools/bench/floor_window.cpp), and the case.
set -uo pipefail
program=${1:?the path of kv_exit_with.exe}
window=${2:?the path of floor_window.exe}
case=${3:?the case: bench-first-run, bench-failed-measure or play-first-run}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tmp=$(mktemp -d /tmp/kivora-first-run.XXXXXX)
wineserver=$(. "$root/scripts/env.sh" && echo "$KIVORA_WINESERVER")
failed=0
fail() { echo "FAIL $*"; failed=1; }

# The checkout's prefixes: the default one, which scripts/play uses and whose server it leaves to
# end by itself, and the run's, whose server the bench ends at its close (and here too, should the
# bench have been stopped before that).
cleanup() {
  local prefix
  for prefix in wineprefix wineprefix-run; do
    WINEPREFIX=$tmp/build/$prefix "$wineserver" -k 2>/dev/null
  done
  rm -rf -- "$tmp"
}
trap cleanup EXIT

# What the stand-in build places, as "file source" lines, whether it runs its step under Wine first,
# and the command that runs.
case $case in
  bench-first-run | bench-failed-measure)
    places=("bin/bench/floor_window.exe $window" "bin/bench/startup.exe $window")
    command=(scripts/bench startup)
    step=yes
    if [ "$case" = bench-failed-measure ]; then
      places+=("bin/bench/memory.exe $program")
      command+=(memory)
      step=
    fi
    ;;
  play-first-run)
    places=("bin/player.exe $window" "bin/player.cdd /dev/null")
    command=(scripts/play)
    step=yes
    ;;
  *) echo "first_run.sh: unknown case $case" >&2; exit 2 ;;
esac

# The checkout: the scripts, and the toolchain files whose hash names the cached dependencies.
mkdir -p "$tmp/tree" && cp -r -- "$root/scripts" "$root/cmake" "$tmp/tree/" || exit 1
{
  echo '#!/usr/bin/env bash'
  echo '# Stands in for scripts/build KIND TARGET... (tests/tools/first_run.sh).'
  echo 'set -euo pipefail'
  echo '. "$(dirname "${BASH_SOURCE[0]}")/env.sh"'
  [ -z "$step" ] || printf '"$KIVORA_ROOT/scripts/wine-run" %q\n' "$window"
  for place in "${places[@]}"; do
    printf 'mkdir -p "$(dirname "$KIVORA_BUILD/$1/%s")"\n' "${place%% *}"
    printf 'cp -- %q "$KIVORA_BUILD/$1/%s"\n' "${place#* }" "${place%% *}"
  done
} >"$tmp/tree/scripts/build"

# No display, and nothing of the run that may be running these tests: the command's own prefix,
# server, lock and X server.
limit=$((240 * ${KIVORA_TIME_SCALE:-1}))
env -u DISPLAY -u WINEPREFIX -u KIVORA_WINEPREFIX -u KIVORA_RUN_LOCK KIVORA_BUILD="$tmp/build" \
  KIVORA_BENCH_ROUNDS=1 timeout -k 10 "$limit" "$tmp/tree/${command[0]}" "${command[@]:1}" >"$tmp/out" 2>"$tmp/err" </dev/null
status=$?
out=$(cat -- "$tmp/out") err=$(cat -- "$tmp/err")
said="standard output:
$out
standard error:
$err"
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  fail "waited $limit s for ${command[*]} to end"
fi
# row LABEL: the bench table's line of that row.
row() { grep -F -- "$1" <<<"$out"; }

case $case in
  bench-*)
    [[ $err != *"scripts/bench: the build failed"* ]] ||
      fail "the build's step under Wine could not open its window"
    startup=$(row 'start-up, 1 page to first On Show and exit')
    [[ -n $startup && $startup != *failed* ]] || fail "the start-up measure has no figures"
    ;;&
  bench-first-run)
    [ "$status" -eq 0 ] || fail "scripts/bench ended with $status where every measure was measured"
    ;;
  bench-failed-measure)
    [[ $(row 'peak working set, 1-page project') == *"failed: peak of the 1-page project is missing from the results"* ]] ||
      fail "the memory measure's row does not say why it failed"
    [ "$status" -eq 1 ] || fail "scripts/bench ended with $status where a measure failed (1 expected)"
    [[ $err == *"scripts/bench: 1 of 2 measures failed"* ]] ||
      fail "scripts/bench did not say how many measures failed"
    ;;
  play-first-run)
    [[ $out == *"No display: started Xvfb"* ]] || fail "scripts/play did not start an X server"
    [[ $err != *"wine-run: "*"floor_window.exe"* ]] ||
      fail "the build's step under Wine could not open its window"
    [ "$status" -eq 0 ] && [[ $out == *"The player exited with code 0."* ]] ||
      fail "scripts/play ended with $status; the player did not show its window and end with 0"
    ;;
esac
if [ "$failed" -ne 0 ]; then
  echo "$said"
  exit 1
fi
echo "PASS first_run $case"
