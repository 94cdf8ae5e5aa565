# minizip from the contrib folder of zlib's sources, over Debian's mingw zlib. The zip kit reads and
# writes members raw and does the traditional encryption itself, as on the host, whose minizip has
# no decryption. Headers go to include/minizip/ as on the host.
dep_source=zlib
dep_version=1.2.13.dfsg

dep_build() {
  local src=$1/contrib/minizip work=$2
  cp "$src"/{ioapi,unzip,zip}.c "$src"/{ioapi,unzip,zip,crypt}.h "$work"
  minizip_reject_long_fields "$work/zip.c"
  (cd "$work" && cross_cc -O2 -c ioapi.c unzip.c zip.c && cross_ar rcs libminizip.a ./*.o)
  install -D -m 644 -t "$KIVORA_DEPS/lib" "$work/libminizip.a"
  install -D -m 644 -t "$KIVORA_DEPS/include/minizip" "$work"/{ioapi,unzip,zip,crypt}.h
}

# The mirror may only hold a release without the fix for CVE-2023-45853: a file name, comment or
# extra field longer than its 16-bit header field overflows the header buffer. Add the check when
# the sources lack it.
minizip_reject_long_fields() {
  grep -q 'strlen(filename)>0xffff' "$1" && return 0
  sed -i '/^    if (filename==NULL)$/i\
    if ((filename!=NULL) \&\& (strlen(filename)>0xffff))\
        return ZIP_PARAMERROR;\
    if ((comment!=NULL) \&\& (strlen(comment)>0xffff))\
        return ZIP_PARAMERROR;\
    if ((size_extrafield_local>0xffff) || (size_extrafield_global>0xffff))\
        return ZIP_PARAMERROR;\
' "$1"
  grep -q 'strlen(filename)>0xffff' "$1"
}
