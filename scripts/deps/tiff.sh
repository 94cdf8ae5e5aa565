# libtiff, static, with zlib and JPEG; the optional outside codecs are left out.
dep_source=tiff
dep_version=4.5.0
dep_needs=(jpeg)

dep_build() {
  cross_cmake "$1" "$2" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF \
    -Dcxx=OFF -Dzlib=ON -Djpeg=ON -Djpeg12=OFF -Dlibdeflate=OFF -Dwebp=OFF -Dzstd=OFF -Dlzma=OFF \
    -Djbig=OFF -Dlerc=OFF -Dtiff-opengl=OFF \
    -DJPEG_INCLUDE_DIR="$KIVORA_DEPS/include" -DJPEG_LIBRARY="$KIVORA_DEPS/lib/libjpeg.a"
}
