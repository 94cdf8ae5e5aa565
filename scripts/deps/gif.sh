# giflib, static; its plain Makefile is for Unix, so the library's few files are compiled here.
dep_source=giflib
dep_version=5.2.1

dep_build() {
  local src=$1 work=$2
  (cd "$work" && cross_cc -std=gnu99 -O2 -c \
    "$src"/{dgif_lib,egif_lib,gifalloc,gif_err,gif_font,gif_hash,openbsd-reallocarray,quantize}.c &&
    cross_ar rcs libgif.a ./*.o)
  install -D -m 644 -t "$KIVORA_DEPS/lib" "$work/libgif.a"
  install -D -m 644 -t "$KIVORA_DEPS/include" "$src/gif_lib.h"
}
