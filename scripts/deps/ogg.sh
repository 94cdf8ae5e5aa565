# libogg, static.
dep_source=libogg
dep_version=1.3.5

dep_build() {
  cross_cmake "$1" "$2" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}
