# libpng 1.6, static, over Debian's mingw zlib.
dep_source=libpng1.6
dep_version=1.6.39

dep_build() {
  cross_cmake "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
}
