# Sourced by the tests' shell scripts, which define fail MESSAGE (note a failure and say so).
# await SECONDS WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds; once SECONDS
# times the time factor (KIVORA_TIME_SCALE) have passed, fails, saying that it waited for WHAT.
await() {
  local seconds=$(($1 * ${KIVORA_TIME_SCALE:-1})) what=$2 i
  shift 2
  for ((i = 0; i < seconds * 10; ++i)); do
    "$@" && return 0
    sleep 0.1
  done
  fail "waited $seconds s for $what"
  return 1
}
