# libjpeg-turbo with its default libjpeg 6b API, static, with its SIMD code (nasm).
dep_source=libjpeg-turbo
dep_version=2.1.5

dep_build() {
  cross_cmake "$1" "$2" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
}
