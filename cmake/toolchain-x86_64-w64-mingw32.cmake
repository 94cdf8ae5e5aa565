# Cross build for 64-bit Windows (scripts/build win64), which keeps the code clean for both pointer
# sizes.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KIVORA_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
