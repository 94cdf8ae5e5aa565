# Cross build for 32-bit Windows: the player that ships (scripts/build win).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KIVORA_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
