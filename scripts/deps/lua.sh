# Lua 5.1 as lua51.dll with the standard export names and its import library: C modules and
# plug-ins loaded at run time link against the same DLL and so share the player's interpreter state.
dep_source=lua5.1
dep_version=5.1.5

dep_build() {
  local src=$1/src work=$2 f objects=()
  for f in "$src"/*.c; do
    case ${f##*/} in
      lua.c | luac.c | print.c) ;; # the stand-alone interpreter and compiler
      *) objects+=("$f") ;;
    esac
  done
  (cd "$work" && cross_cc -O2 -DLUA_BUILD_AS_DLL -c "${objects[@]}")
  cross_cc -shared -s -static-libgcc -o "$work/lua51.dll" "$work"/*.o \
    -Wl,--out-implib,"$work/liblua51.dll.a"
  install -D -m 644 -t "$KIVORA_DEPS/bin" "$work/lua51.dll"
  install -D -m 644 -t "$KIVORA_DEPS/lib" "$work/liblua51.dll.a"
  install -D -m 644 -t "$KIVORA_DEPS/include/lua5.1" \
    "$src"/lua.h "$src"/lualib.h "$src"/lauxlib.h "$src"/luaconf.h "$1"/etc/lua.hpp
}
