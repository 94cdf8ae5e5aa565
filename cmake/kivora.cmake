# Build rules shared by every folder.

# Flags for our own code (never applied to dependencies).
add_library(kivora_flags INTERFACE)
target_compile_options(kivora_flags INTERFACE -Wall -Wextra $<$<BOOL:${KIVORA_WERROR}>:-Werror>)
target_include_directories(kivora_flags INTERFACE ${PROJECT_SOURCE_DIR})
if(KIVORA_WIN)
  # ANSI build, Windows 7 API level; executables carry their own C++ runtime.
  target_compile_definitions(kivora_flags INTERFACE _WIN32_WINNT=0x0601 WINVER=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX _MBCS)
  target_link_options(kivora_flags INTERFACE -static)
else()
  # The host build runs its tests under the sanitizers; a profiling build may leave them out.
  option(KIVORA_SANITIZERS "Build the host build with AddressSanitizer and UBSan" ON)
  if(KIVORA_SANITIZERS)
    set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fsanitize=float-cast-overflow
        -fno-sanitize-recover=undefined)
    target_compile_options(kivora_flags INTERFACE ${_san})
    target_link_options(kivora_flags INTERFACE ${_san})
  endif()
endif()

# kivora_library(name SOURCES ... LIBS ...): a static library of our code.
function(kivora_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC kivora_flags ${A_LIBS})
endfunction()

# kivora_test(name SOURCES ... LIBS ...): one GoogleTest program, one ctest test.
# Under the Windows build it runs under Wine through the cross-compiling emulator.
function(kivora_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE kivora_flags ${A_LIBS} kivora::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()
