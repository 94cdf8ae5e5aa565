# libmpg123 (MPEG audio layers I to III), static, through its CMake port; no programs, no output
# library.
dep_source=mpg123
dep_version=1.31.2

dep_build() {
  cross_cmake "$1/ports/cmake" "$2" -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF -DBUILD_LIBSYN123=OFF \
    -DCHECK_MODULES=OFF -DNETWORK=OFF -DCPU=generic_fpu
}
