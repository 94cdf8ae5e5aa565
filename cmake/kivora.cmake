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
  # Conversions of out-of-range floating values to integers are undefined too, but not part of
  # "undefined" itself. The fuzzing build (scripts/fuzz, clang) adds libFuzzer's coverage
  # instrumentation to all of our code; its targets link libFuzzer's driver themselves.
  option(KIVORA_SANITIZERS "Build the host build with AddressSanitizer and UBSan" ON)
  option(KIVORA_FUZZ "Build the fuzz targets (clang) instead of the tests" OFF)
  if(KIVORA_SANITIZERS OR KIVORA_FUZZ)
    set(_san -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
             -fno-sanitize-recover=undefined,float-cast-overflow)
    if(KIVORA_FUZZ)
      list(APPEND _san -fsanitize=fuzzer-no-link)
    endif()
    target_compile_options(kivora_flags INTERFACE ${_san})
    target_link_options(kivora_flags INTERFACE ${_san})
  endif()
endif()

# kivora_clip(output frames width height [PATTERN p] [WAVE w]): a rule that makes a video clip the
# system's media graph plays: frames of GStreamer's test picture (pattern p) at 25 a second, Motion
# JPEG, with as long a mono tone (wave w) in PCM at 44100 Hz, in AVI.
function(kivora_clip output frames width height)
  cmake_parse_arguments(A "" "PATTERN;WAVE" "" ${ARGN})
  find_program(GST_LAUNCH gst-launch-1.0 REQUIRED)
  set(pattern)
  set(wave)
  if(A_PATTERN)
    set(pattern pattern=${A_PATTERN})
  endif()
  if(A_WAVE)
    set(wave wave=${A_WAVE})
  endif()
  math(EXPR sound_buffers "${frames} * 44100 / 25 / 1024")  # 1024 samples a buffer
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${GST_LAUNCH} -q videotestsrc ${pattern} num-buffers=${frames}
      ! video/x-raw,width=${width},height=${height},framerate=25/1 ! jpegenc ! queue ! mux.
      audiotestsrc ${wave} num-buffers=${sound_buffers} samplesperbuffer=1024
      ! audio/x-raw,rate=44100,channels=1,format=S16LE ! queue ! mux. avimux name=mux ! filesink location=${output}
    COMMENT "Making the clip ${output}"
    VERBATIM)
endfunction()

# kivora_library(name SOURCES ... LIBS ...): a static library of our code.
function(kivora_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC kivora_flags ${A_LIBS})
endfunction()

# The factor that this build's test time limits are multiplied by (scripts/build sets it above 1 for
# the 32-bit build where its programs run only emulated). The tests see it as KIVORA_TIME_SCALE too (the
# end-to-end runner scales the player's time limit with it).
set(KIVORA_TIME_SCALE 1 CACHE STRING "Factor of the tests' time limits")

function(kivora_scale_test_times)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_test_property(${test} TIMEOUT limit)
    if(limit)
      math(EXPR limit "${limit} * ${KIVORA_TIME_SCALE}")
      set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})
    endif()
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT KIVORA_TIME_SCALE=${KIVORA_TIME_SCALE})
  endforeach()
endfunction()

# Scales the time limits of the current directory's tests once it is done, every test defined.
function(kivora_scale_test_times_later)
  get_property(scheduled DIRECTORY PROPERTY KIVORA_TIMES_SCALED)
  if(NOT scheduled AND NOT KIVORA_TIME_SCALE EQUAL 1)
    set_property(DIRECTORY PROPERTY KIVORA_TIMES_SCALED ON)
    cmake_language(DEFER CALL kivora_scale_test_times)
  endif()
endfunction()

# kivora_test(name [DRIVE letter] SOURCES ... LIBS ...): one GoogleTest program, one ctest test.
# Under the Windows build it runs under Wine through the cross-compiling emulator; with DRIVE, a
# throw-away folder is that drive of the prefix for the run (tests/support/with_test_drive.sh).
# Each test gets a letter of its own, so that tests running side by side never share a drive.
function(kivora_test name)
  cmake_parse_arguments(A "" "DRIVE" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE kivora_flags ${A_LIBS} kivora::gtest_main)
  if(A_DRIVE AND KIVORA_WIN)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/with_test_drive.sh ${A_DRIVE}
      ${PROJECT_SOURCE_DIR}/scripts/wine-run $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  kivora_scale_test_times_later()
endfunction()

# Programs of our own that the Windows build runs under Wine to make files: the player's icon and
# cursors, test files and the data files of projects. What they make does not depend on the pointer
# size, so a build whose own programs cannot run natively on this machine (the 32-bit build where this
# machine runs no 32-bit programs or runs them only emulated) runs those of another build of this
# tree instead: KIVORA_TOOLS_BUILD names
# it (scripts/build passes build/win64 and builds its target kivora_build_tools first).
set(KIVORA_TOOLS_BUILD "" CACHE PATH "Another build of this tree whose build-time programs run here")
set(KIVORA_BUILD_TOOLS player_icon player_cursors icon_strip_maker make_vorbis_file project_builder)

# kivora_tool(name): sets <name>_RUN to the command that runs the build-time program `name` (one of
# KIVORA_BUILD_TOOLS) and <name>_NEEDS to what a rule that runs it depends on.
function(kivora_tool name)
  if(KIVORA_TOOLS_BUILD)
    set(exe "${KIVORA_TOOLS_BUILD}/$<PATH:RELATIVE_PATH,$<TARGET_FILE:${name}>,${CMAKE_BINARY_DIR}>")
    set(${name}_RUN ${PROJECT_SOURCE_DIR}/scripts/wine-run ${exe} PARENT_SCOPE)
    set(${name}_NEEDS ${exe} PARENT_SCOPE)
  elseif(KIVORA_WIN)
    set(${name}_RUN ${PROJECT_SOURCE_DIR}/scripts/wine-run $<TARGET_FILE:${name}> PARENT_SCOPE)
    set(${name}_NEEDS ${name} PARENT_SCOPE)
  else()
    set(${name}_RUN ${name} PARENT_SCOPE)
    set(${name}_NEEDS ${name} PARENT_SCOPE)
  endif()
endfunction()

# kivora_outside_dll(name [SUFFIX .ext] [OUTPUT folder] SOURCES ... DEFINITIONS ... LIBS ...): a
# Windows DLL built the way an author outside the player builds a plug-in or a Lua C module:
# against the plug-in header resources/sdk/KoPlgSDK.h alone (no include path into the player's code,
# none of its libraries) and the libraries named, with the C++ run-time linked in. Put in OUTPUT
# (default bin/test-plugins) under its name and SUFFIX (default .dll).
function(kivora_outside_dll name)
  cmake_parse_arguments(A "" "SUFFIX;OUTPUT" "SOURCES;DEFINITIONS;LIBS" ${ARGN})
  if(NOT A_SUFFIX)
    set(A_SUFFIX .dll)
  endif()
  if(NOT A_OUTPUT)
    set(A_OUTPUT ${CMAKE_BINARY_DIR}/bin/test-plugins)
  endif()
  add_library(${name} SHARED ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/resources/sdk)
  target_compile_definitions(${name} PRIVATE ${A_DEFINITIONS})
  target_compile_options(${name} PRIVATE -Wall -Wextra $<$<BOOL:${KIVORA_WERROR}>:-Werror>)
  target_link_options(${name} PRIVATE -static)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ${A_SUFFIX} RUNTIME_OUTPUT_DIRECTORY ${A_OUTPUT})
endfunction()
