# Cross build for Windows with mingw-w64 (posix threads), for the triple that the including
# toolchain file sets in KIVORA_TRIPLE.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${KIVORA_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KIVORA_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KIVORA_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KIVORA_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Test programs run under Wine through our wrapper.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
