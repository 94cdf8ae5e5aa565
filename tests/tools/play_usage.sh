#!/usr/bin/env bash
# scripts/play's command line, in the cases it answers before it installs, builds or plays
# anything: --help and -h print the usage on standard output and exit 0; an unknown option or
# two arguments print it as an error and exit 2.
set -uo pipefail
play=${1:?the path of the source tree}/scripts/play
failed=0

# check WHAT EXPECTED-STATUS STREAM ARGS...: the usage must show on STREAM (out or err) only.
check() {
  local what=$1 expected=$2 stream=$3 out err status
  shift 3
  out=$(mktemp) err=$(mktemp)
  "$play" "$@" >"$out" 2>"$err"
  status=$?
  if [ "$status" != "$expected" ]; then
    echo "FAIL $what: exit status $status, expected $expected"; failed=1
  fi
  local shown=$out silent=$err
  [ "$stream" = err ] && shown=$err silent=$out
  grep -q '^usage: scripts/play \[project.cdd\]$' "$shown" || { echo "FAIL $what: no usage on std$stream"; failed=1; }
  [ ! -s "$silent" ] || { echo "FAIL $what: unexpected output:"; cat "$silent"; failed=1; }
  rm -f -- "$out" "$err"
}

check "--help" 0 out --help
check "-h" 0 out -h
check "an unknown option" 2 err --frobnicate
check "two arguments" 2 err a.cdd b.cdd
exit $failed
