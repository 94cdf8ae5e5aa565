#!/usr/bin/env bash
# Runs a command with a throw-away folder mapped as a drive of this tree's Wine prefix, for the
# tests of drive-relative paths ("R:name" in drive R:'s current folder):
#   with_test_drive.sh LETTER COMMAND...
# The folder is made fresh with the marker file kivora-test-drive.txt at its root (the tests touch
# no drive without it) and its drive is exported as KIVORA_TEST_DRIVE ("R:"); the mapping and the
# folder go when the command ends. A letter that the prefix maps to anything else is never taken.
set -uo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/env.sh"
[ $# -ge 2 ] || { echo "usage: with_test_drive.sh LETTER COMMAND..." >&2; exit 2; }
letter=${1,,}
shift
kivora_prepare_prefix || exit 1
link=$WINEPREFIX/dosdevices/$letter:
pattern="${TMPDIR:-/tmp}/kivora-drive-$letter."
# A mapping left by a run that was killed points at one of these folders: it is replaced.
if [ -L "$link" ] && [[ $(readlink -- "$link") == "$pattern"* ]]; then
  rm -rf -- "$(readlink -- "$link")"
  rm -f -- "$link"
fi
if [ -e "$link" ] || [ -L "$link" ]; then
  echo "with_test_drive.sh: drive $letter: is mapped already ($link)" >&2
  exit 1
fi
folder=$(mktemp -d "${pattern}XXXXXX") || exit 1
trap 'rm -f -- "$link"; rm -rf -- "$folder"' EXIT
echo "the throw-away drive of a test" >"$folder/kivora-test-drive.txt"
ln -s -- "$folder" "$link" || exit 1
export KIVORA_TEST_DRIVE=${letter^^}:
"$@"
