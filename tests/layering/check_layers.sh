#!/usr/bin/env bash
# Each folder is one library and includes only from the libraries below it, in this order:
#   platform -> util -> controls -> objects -> core -> scriptlib/system, scriptlib/objects
#   -> services -> program
# Prints every include that reaches upward (or sideways between the two script-library folders)
# and fails when there is one.
set -euo pipefail
root=${1:?usage: check_layers.sh <source root>}
cd "$root"
layers=(platform util controls objects core scriptlib services program)
status=0
for ((i = 0; i < ${#layers[@]}; i++)); do
  folder=${layers[i]}
  for ((j = i + 1; j < ${#layers[@]}; j++)); do
    above=${layers[j]}
    if found=$(grep -rn --include='*.h' --include='*.cpp' "#include \"$above/" "$folder"); then
      echo "$found" | sed "s|^|$folder includes $above: |"
      status=1
    fi
  done
done
for pair in "system objects" "objects system"; do
  set -- $pair
  if found=$(grep -rn --include='*.h' --include='*.cpp' "#include \"scriptlib/$2/" "scriptlib/$1"); then
    echo "$found" | sed "s|^|scriptlib/$1 includes scriptlib/$2: |"
    status=1
  fi
done
exit $status
