# Sourced by the tests' shell scripts that look at the processes of their Wine prefix (after
# scripts/env.sh, which sets WINEPREFIX).
# prefix_processes: the ids of the processes whose environment names this WINEPREFIX. (Wine names
# each process after its Windows program, so they are found by their environment.)
prefix_processes() {
  local file
  for file in $(grep -lzxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
    file=${file#/proc/}
    echo "${file%/environ}"
  done
}
