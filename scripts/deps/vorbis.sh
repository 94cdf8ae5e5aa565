# libvorbis and libvorbisfile, static.
dep_source=libvorbis
dep_version=1.3.7
dep_needs=(ogg)

dep_build() {
  cross_cmake "$1" "$2" -DBUILD_TESTING=OFF \
    -DOGG_INCLUDE_DIR="$KIVORA_DEPS/include" -DOGG_LIBRARY="$KIVORA_DEPS/lib/libogg.a"
}
