# System libraries that the program loads on their first call instead of at its start (delay-loaded),
# as imported targets kivora::<name>: the first page needs none of them, and every library loaded at
# start costs the start its mapping and initialisation (under Wine, with each one's own dependencies).
# Their import libraries are made at configure time from the toolchain's ordinary ones: the names
# they export (nm), then the delay-load form of that list (dlltool --output-delaylib), whose thunks
# load the library through the C runtime's delay-load helper. A library that cannot be loaded then,
# or lacks the function, ends the program with a message (platform/classlib/delayload.cpp).
# Windows build only.

set(KIVORA_DELAY_LOADED comctl32 comdlg32 msacm32 netapi32 oleaut32 shell32 shlwapi version wininet)
set(KIVORA_DELAY_DIR ${CMAKE_BINARY_DIR}/delayload)
file(MAKE_DIRECTORY ${KIVORA_DELAY_DIR})

# kivora_delay_library(<target> <name> <definition text>): the imported target <target> for the
# delay-load import library of a module definition ("LIBRARY <dll>", "EXPORTS", one name a line; on
# 32-bit Windows stdcall names carry their "@n", which the name looked up in the DLL drops). Made
# again only when the definition changed.
function(kivora_delay_library target name def)
  set(out ${KIVORA_DELAY_DIR}/lib${name}_delayed.a)
  set(def_file ${KIVORA_DELAY_DIR}/${name}.def)
  set(old)
  if(EXISTS ${def_file})
    file(READ ${def_file} old)
  endif()
  if(NOT EXISTS ${out} OR NOT old STREQUAL def)
    file(WRITE ${def_file} "${def}")
    set(kill)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(kill --kill-at)
    endif()
    # dlltool leaves empty temporary files behind: it makes them in a folder of its own here.
    set(scratch ${KIVORA_DELAY_DIR}/${name}.tmp)
    file(MAKE_DIRECTORY ${scratch})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${scratch}
      ${CMAKE_DLLTOOL} ${kill} --input-def ${def_file} --output-delaylib ${out}
      RESULT_VARIABLE result ERROR_VARIABLE errors)
    file(REMOVE_RECURSE ${scratch})
    if(NOT result EQUAL 0)
      file(REMOVE ${def_file} ${out})
      message(FATAL_ERROR "delay-loading: dlltool failed for ${name}: ${errors}")
    endif()
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${out})
  # The 32-bit linker drops the .text of an import member whose function is reached only through
  # its "__imp_" pointer, as code calls it; in a delay-load member that text is the thunk the pointer
  # starts at, so the first call would jump to address 0. A linker script naming every function as
  # undefined (EXTERN), read before the libraries, keeps each thunk. The entry points that every
  # COM server exports ("Dll..."), which our own DLLs define, are left out.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(keep ${KIVORA_DELAY_DIR}/${name}_thunks.ld)
    string(REGEX REPLACE "^LIBRARY [^\n]*\nEXPORTS\n" "" names "${def}")
    string(REGEX REPLACE "(^|\n)Dll[^\n]*" "" names "${names}")
    string(REGEX REPLACE "([^\n]+)\n" "  \"_\\1\"\n" names "${names}")
    set(script "EXTERN(\n${names})\n")
    set(old_script)
    if(EXISTS ${keep})
      file(READ ${keep} old_script)
    endif()
    if(NOT old_script STREQUAL script)
      file(WRITE ${keep} "${script}")
    endif()
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_OPTIONS ${keep})
  endif()
endfunction()

foreach(lib ${KIVORA_DELAY_LOADED})
  find_library(KIVORA_IMPLIB_${lib} NAMES ${lib} NO_CACHE REQUIRED)
  execute_process(COMMAND ${CMAKE_DLLTOOL} --identify ${KIVORA_IMPLIB_${lib}}
    OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR dll STREQUAL "")
    message(FATAL_ERROR "delay-loading: no DLL name in ${KIVORA_IMPLIB_${lib}}")
  endif()
  execute_process(COMMAND ${CMAKE_NM} ${KIVORA_IMPLIB_${lib}} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "delay-loading: cannot list ${KIVORA_IMPLIB_${lib}}")
  endif()
  # The import pointers "__imp_" and the name; 32-bit names carry the C prefix "_" in front.
  string(REGEX MATCHALL "__imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
  list(REMOVE_DUPLICATES imports)
  list(SORT imports)
  set(def "LIBRARY ${dll}\nEXPORTS\n")
  foreach(import ${imports})
    string(REGEX REPLACE "^__imp_" "" name ${import})
    # One underscore only (a REGEX REPLACE of "^_" would take every leading one): comctl32's
    # "_TrackMouseEvent" must not become user32's "TrackMouseEvent".
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      string(SUBSTRING ${name} 1 -1 name)
    endif()
    string(APPEND def "${name}\n")
  endforeach()
  kivora_delay_library(kivora::${lib} ${lib} "${def}")
endforeach()
