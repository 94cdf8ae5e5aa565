#!/usr/bin/env bash
# Plays an end-to-end case with the person's input sent through the X server, the way a keyboard
# and a mouse reach Wine: xdotool presses keys and buttons on the test display, where the player's
# window shows. The runner plays the project and gives the verdict (exit code, files) as usual; it
# tells this script where the page view's client area lies on the screen.
#
#   x_input.sh STEP... -- RUNNER-COMMAND...
#
# Steps, in order once the first page shows, with a pause after each:
#   "click X Y"     the pointer goes to the view's client point X,Y and the left button clicks
#   "clicks X Y N"  the same with N clicks, 80 ms apart (a burst)
#   "move X Y"      the pointer goes to the view's client point X,Y
#   "away"          the pointer goes to the screen's far corner, off the player's window
#   "key KEYS..."   keys pressed and released in turn, by X names (Tab, shift+Tab, alt+p, f)
#   "type TEXT"     the text typed key by key
#   "wait MS"       a pause of MS milliseconds
#   "window TITLE"  waits until a window of that title shows (a dialog the last step opened), up to
#                   30 s times the build's time factor
set -uo pipefail

steps=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  steps+=("$1")
  shift
done
[ "${1:-}" = -- ] && [ $# -ge 2 ] || { echo "usage: x_input.sh STEP... -- RUNNER-COMMAND..." >&2; exit 2; }
shift
command -v xdotool >/dev/null || { echo "x_input.sh: xdotool is not installed (scripts/setup installs it)" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "x_input.sh: no X display (scripts/test starts Xvfb)" >&2; exit 1; }

# The pointer goes back where it was at the end: the cases that post their input find it there.
eval "$(timeout 10 xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=')"
tmp=$(mktemp -d /tmp/kivora-xinput.XXXXXX)
trap 'rm -rf -- "$tmp"; [ -n "${X:-}" ] && xdotool mousemove "$X" "$Y"' EXIT
origin=$tmp/view-origin.txt
"$@" --view-origin "Z:${origin//\//\\}" &
runner=$!

# The view's place on the screen, once the main window shows.
for _ in $(seq 600); do
  [ -s "$origin" ] && break
  kill -0 "$runner" 2>/dev/null || break
  sleep 0.1
done
if ! read -r ox oy < "$origin" 2>/dev/null; then
  echo "x_input.sh: the runner told no view origin"
  wait "$runner"
  exit 1
fi
sleep 1  # the first page shows from the window's first paint

pause() { sleep 0.3; }
# xdo ARGS...: runs xdotool with a limit; a call that fails, or does not finish in 10 s, ends the
# case.
xdo() {
  timeout 10 xdotool "$@"
  local status=$?
  [ "$status" = 0 ] && return 0
  if [ "$status" = 124 ]; then
    echo "x_input.sh: \"xdotool $*\" did not finish within 10 s"
  else
    echo "x_input.sh: \"xdotool $*\" failed (status $status)"
  fi
  kill "$runner" 2>/dev/null
  wait "$runner"
  exit 1
}
# to X Y: the pointer goes to the view's client point X,Y. xdotool's --sync waits until the pointer
# has left where it was, up to 15 s, also when it already is at X,Y above a window of the player's:
# a pointer already there is left where it is.
to() {
  local at
  at=$(timeout 10 xdotool getmouselocation)
  [[ $at == "x:$((ox + $1)) y:$((oy + $2)) "* ]] || xdo mousemove --sync $((ox + $1)) $((oy + $2))
}
for step in "${steps[@]}"; do
  kill -0 "$runner" 2>/dev/null || { echo "x_input.sh: the player ended before the step \"$step\""; break; }
  echo "x input: $step"
  read -r verb rest <<< "$step"
  case $verb in
    click) read -r x y <<< "$rest"; to "$x" "$y"; xdo click 1 ;;
    clicks) read -r x y n <<< "$rest"; to "$x" "$y"; xdo click --repeat "$n" --delay 80 1 ;;
    move) read -r x y <<< "$rest"; to "$x" "$y" ;;
    away) to $((-ox)) $((-oy)) ;;
    key) xdo key --delay 100 $rest ;;
    type) xdo type --delay 100 -- "$rest" ;;
    wait) sleep "$(awk -v ms="$rest" 'BEGIN { print ms / 1000 }')" ;;
    window)
      limit=$((30 * ${KIVORA_TIME_SCALE:-1}))
      if ! timeout "$limit" xdotool search --sync --onlyvisible --name "^${rest}\$" >/dev/null; then
        echo "x_input.sh: no window \"$rest\" showed within $limit s"
        kill "$runner" 2>/dev/null
        wait "$runner"
        exit 1
      fi ;;
    *) echo "x_input.sh: unknown step \"$step\"" >&2; kill "$runner"; wait "$runner"; exit 2 ;;
  esac
  pause
done
wait "$runner"
