# GoogleTest and GoogleMock, static, from the sources Debian's googletest package installs.
dep_source=
dep_version=1.12.1
GTEST_SRC=/usr/src/googletest

dep_installed_origin() {
  local v
  v=$(dpkg-query -W -f='${Version}' googletest)
  if [ "$(upstream_of "$v")" != "$dep_version" ]; then
    echo "googletest $v is installed; scripts/deps/gtest.sh is written for $dep_version" >&2
    return 1
  fi
  echo "googletest $v"
}

dep_build() {
  cross_cmake "$GTEST_SRC" "$2" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}
