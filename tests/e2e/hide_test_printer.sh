#!/usr/bin/env bash
# Takes the test printer out of this tree's Wine prefix for the cases that print without a printer
# ("hide FILE": its registry key is saved to FILE first) and puts it back ("restore FILE").
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/env.sh"
key="HKLM\\System\\CurrentControlSet\\Control\\Print\\Printers\\$KIVORA_PRINTER_NAME"
file="Z:${2//\//\\}"
case $1 in
  hide) "$KIVORA_ROOT/scripts/wine-run" reg export "$key" "$file" /y && "$KIVORA_ROOT/scripts/wine-run" reg delete "$key" /f ;;
  restore) "$KIVORA_ROOT/scripts/wine-run" reg import "$file" ;;
  *) echo "usage: hide_test_printer.sh hide|restore FILE" >&2; exit 2 ;;
esac
