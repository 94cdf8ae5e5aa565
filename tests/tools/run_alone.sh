#!/usr/bin/env bash
# Two runs in one checkout (kivora_run_alone in scripts/env.sh, as scripts/test and scripts/bench
# call it): the second waits for the first and says so, then runs with the run's own Wine prefix;
# a program that the first left running (as a server can be) does not hold the second up.
# Argument: the source tree.
set -uo pipefail
root=${1:?the source tree}
tmp=$(mktemp -d /tmp/kivora-run-alone.XXXXXX)
left=()
trap 'kill "${left[@]}" 2>/dev/null; rm -rf -- "$tmp"' EXIT
failed=0
fail() { echo "FAIL $*"; failed=1; }

# The run: says when it starts and ends, leaves a program running, and ends once told to.
cat >"$tmp/run.sh" <<'EOF'
#!/usr/bin/env bash
. "$ROOT/scripts/env.sh"
kivora_run_alone "run $1" "$0" "$@"
echo "$1 start $WINEPREFIX" >>"$TMP/log"
sleep 300 >/dev/null 2>&1 &
echo $! >"$TMP/left-$1"
while [ ! -e "$TMP/end-$1" ]; do sleep 0.05; done
echo "$1 end" >>"$TMP/log"
EOF
chmod +x "$tmp/run.sh"
export ROOT=$root TMP=$tmp KIVORA_BUILD=$tmp/build
unset KIVORA_WINEPREFIX KIVORA_RUN_LOCK

. "$root/tests/support/await.sh"

"$tmp/run.sh" A 2>"$tmp/A.err" &
first=$!
await 30 "the first run to start" grep -qs "^A start" "$tmp/log"
"$tmp/run.sh" B 2>"$tmp/B.err" &
second=$!
await 30 "the second run to say that it waits" grep -q "waiting for the run that goes on in this checkout to end (run A, pid" "$tmp/B.err"
sleep 0.5
grep -qs "^B start" "$tmp/log" && fail "the second run started while the first ran"
touch "$tmp/end-A"
wait "$first" || fail "the first run ended with $?"
left+=("$(cat "$tmp/left-A")")
await 30 "the second run to start once the first had ended, while the program it left still ran" \
  grep -qs "^B start" "$tmp/log"
kill -0 "${left[0]}" 2>/dev/null || fail "the program left by the first run was not running when the second started"
touch "$tmp/end-B"
wait "$second" || fail "the second run ended with $?: $(cat "$tmp/B.err")"
left+=("$(cat "$tmp/left-B" 2>/dev/null)")
[ "$(cat "$tmp/log")" = "A start $tmp/build/wineprefix-run
A end
B start $tmp/build/wineprefix-run
B end" ] || fail "the runs went otherwise: $(cat "$tmp/log")"
[ "$failed" = 0 ] && echo PASS
exit $failed
