# Cross-builds the Windows dependencies, one prefix per target triple; sourced by scripts/setup after
# env.sh.
#
# Each other script in this folder builds one dependency. It sets
#   dep_source   the Debian source package to fetch (empty when the sources are already installed)
#   dep_version  the upstream version the script is written for (any Debian revision of it will do)
#   dep_needs    the dependencies that must be installed first
# and defines dep_build SRC WORK, which builds the unpacked sources SRC in the empty folder WORK for
# DEPS_TRIPLE and installs the result into $KIVORA_DEPS. The folder name carries the triple and a hash
# of these scripts and the toolchain files (env.sh), so a change to any of them, their versions
# included, builds new prefixes.

DEPS_SCRIPTS=$KIVORA_ROOT/scripts/deps

# deps_use TRIPLE: selects the triple whose dependencies the functions below build: its prefix
# (KIVORA_DEPS), its logs and work folders and its cross tools.
deps_use() {
  DEPS_TRIPLE=$1
  KIVORA_DEPS=$(kivora_deps_of "$1")
  DEPS_LOGS=$KIVORA_CACHE/logs/${KIVORA_DEPS##*/}
  DEPS_WORK=$KIVORA_CACHE/work/${KIVORA_DEPS##*/}
  MINGW_ROOT=/usr/$DEPS_TRIPLE
}

cross_cc() { "$DEPS_TRIPLE-gcc-posix" "$@"; }
cross_ar() { "$DEPS_TRIPLE-ar" "$@"; }

# cross_cmake SRC WORK [ARGS...]: configures, builds and installs a CMake project for DEPS_TRIPLE.
cross_cmake() {
  local src=$1 work=$2
  shift 2
  cmake -S "$src" -B "$work" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$KIVORA_ROOT/cmake/toolchain-$DEPS_TRIPLE.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$KIVORA_DEPS" \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DBUILD_SHARED_LIBS=OFF \
    -DZLIB_INCLUDE_DIR="$MINGW_ROOT/include" -DZLIB_LIBRARY="$MINGW_ROOT/lib/libz.a" \
    "$@"
  cmake --build "$work"
  cmake --install "$work"
}

# upstream_of VERSION: the upstream part of a Debian version (no epoch, no revision).
upstream_of() {
  local v=${1#*:}
  echo "${v%-*}"
}

# source_versions PKG UPSTREAM: the Debian versions of PKG on the configured mirrors that carry
# UPSTREAM, newest first.
source_versions() {
  apt-cache showsrc "$1" 2>/dev/null |
    awk -v pkg="$1" '/^Package: /{cur=$2} /^Version: / && cur==pkg {print $2}' |
    sort -u | sort -rV |
    while read -r v; do
      [ "$(upstream_of "$v")" != "$2" ] || echo "$v"
    done
}

# fetch_source PKG UPSTREAM: unpacks Debian's source package (patches applied) once into the cache
# and prints the folder. The newest release can be missing on a mirror (its .dsc answers 404), so
# older releases of the same upstream version are tried in turn.
fetch_source() {
  local pkg=$1 want=$2 dest=$KIVORA_CACHE/sources/${1}_$2 v dir
  if [ ! -f "$dest/debian-version" ]; then
    for v in $(source_versions "$pkg" "$want"); do
      rm -rf "$dest" && mkdir -p "$dest/download"
      # A mirror may lack the upstream tarball's signature (.asc answers 404) while it has the
      # rest: apt has checked what it fetched against the signed index, so it is unpacked as is.
      if (cd "$dest/download" && { apt-get source -q "$pkg=$v" ||
          { ls ./*.dsc >/dev/null 2>&1 && dpkg-source --no-check -x ./*.dsc; }; }) >&2; then
        dir=$(find "$dest/download" -mindepth 1 -maxdepth 1 -type d)
        mv "$dir" "$dest/src" && rm -rf "$dest/download"
        echo "$v" >"$dest/debian-version"
        break
      fi
      echo "could not fetch $pkg $v, trying an older release" >&2
    done
    if [ ! -f "$dest/debian-version" ]; then
      echo "no source of $pkg $want on the configured mirrors (apt-cache showsrc $pkg)" >&2
      return 1
    fi
  fi
  echo "$dest/src"
}

# deps_job NAME: fetches and builds one dependency; records the Debian version it used.
deps_job() {
  local name=$1 src="" origin work=$DEPS_WORK/$1
  dep_source="" dep_version="" dep_needs=()
  . "$DEPS_SCRIPTS/$name.sh"
  if [ -n "$dep_source" ]; then
    src=$(fetch_source "$dep_source" "$dep_version")
    origin="$dep_source $(cat "${src%/src}/debian-version")"
  else
    origin=$(dep_installed_origin)
  fi
  rm -rf "$work" && mkdir -p "$work"
  dep_build "$src" "$work"
  echo "$name $dep_version ($origin)" >"$KIVORA_DEPS/.done/$name"
}

deps_needs_of() {
  (dep_needs=(); . "$DEPS_SCRIPTS/$1.sh"; echo "${dep_needs[@]}")
}

deps_ready() {
  local need
  for need in $(deps_needs_of "$1"); do
    [ -f "$KIVORA_DEPS/.done/$need" ] || return 1
  done
}

# deps_build_all TRIPLE: builds every dependency of the triple not built yet, in parallel where their
# needs allow. Prints one line per dependency, and the end of its log when it fails.
deps_build_all() {
  deps_use "$1"
  [ ! -f "$KIVORA_DEPS/.complete" ] || return 0
  echo "== dependencies: building into $KIVORA_DEPS (logs in $DEPS_LOGS)"
  mkdir -p "$KIVORA_DEPS/.done" "$DEPS_LOGS"
  local -a pending=() failed=()
  local -A running=() started=()
  local name f pid rc
  for f in "$DEPS_SCRIPTS"/*.sh; do
    name=${f##*/} name=${name%.sh}
    [ "$name" = lib ] || [ -f "$KIVORA_DEPS/.done/$name" ] || pending+=("$name")
  done
  while [ ${#pending[@]} -gt 0 ] || [ ${#running[@]} -gt 0 ]; do
    local -a waiting=()
    for name in "${pending[@]}"; do
      if [ ${#failed[@]} -eq 0 ] && deps_ready "$name"; then
        (set -euo pipefail; deps_job "$name") >"$DEPS_LOGS/$name.log" 2>&1 &
        running[$!]=$name started[$name]=$SECONDS
      else
        waiting+=("$name")
      fi
    done
    pending=("${waiting[@]}")
    if [ ${#running[@]} -eq 0 ]; then
      [ ${#failed[@]} -gt 0 ] || echo "dependencies wait on each other: ${pending[*]}" >&2
      return 1
    fi
    rc=0
    wait -n -p pid "${!running[@]}" || rc=$?
    name=${running[$pid]}
    unset "running[$pid]"
    if [ $rc -eq 0 ]; then
      echo "  $DEPS_TRIPLE: $(cat "$KIVORA_DEPS/.done/$name"): $((SECONDS - started[$name])) s"
    else
      failed+=("$name")
      echo "  $DEPS_TRIPLE: $name FAILED ($DEPS_LOGS/$name.log):" >&2
      tail -n 25 "$DEPS_LOGS/$name.log" | sed 's/^/    /' >&2
    fi
  done
  [ ${#failed[@]} -eq 0 ] || return 1
  deps_finish
}

# deps_finish: drops what the player does not use (tools, manuals) and marks the prefix complete.
deps_finish() {
  rm -rf "$KIVORA_DEPS/share"
  find "$KIVORA_DEPS/bin" -name '*.exe' -delete
  cat "$KIVORA_DEPS"/.done/* >"$KIVORA_DEPS/VERSIONS"
  rm -rf "$DEPS_WORK"
  rmdir --ignore-fail-on-non-empty "${DEPS_WORK%/*}"
  touch "$KIVORA_DEPS/.complete"
}

# deps_fetch_all: fetches the sources of every dependency into the cache, where the builds of all
# triples find them (so that builds running side by side never fetch the same package at once).
deps_fetch_all() {
  local f
  for f in "$DEPS_SCRIPTS"/*.sh; do
    [ "${f##*/}" != lib.sh ] || continue
    (
      dep_source=""
      . "$f"
      [ -z "$dep_source" ] || fetch_source "$dep_source" "$dep_version" >/dev/null
    ) || return 1
  done
}

# deps_build_triples TRIPLE...: builds the dependencies of each triple, the triples side by side.
deps_build_triples() {
  local triple pid status=0
  local -a jobs=()
  deps_fetch_all || return 1
  for triple in "$@"; do
    deps_build_all "$triple" &
    jobs+=($!)
  done
  for pid in "${jobs[@]}"; do
    wait "$pid" || status=1
  done
  return $status
}
