# The project archive's password: 65 bytes that are not text (each 01-1F or 80-FF), written as
# 130 hex digits. The player and the project builder both read it from the one function of
# util/ArchiveKey.h, which is generated from this setting; never print or log it.
set(KIVORA_ARCHIVE_KEY "D5B89B8B0E0DB6CDC7D286B6A40FEEC606C182DB0A18EC88F6C9FEA614B18692DF9CC0D8018EFFFFC9FEE4B6E4FA08D5B4CBE287E0C2B4B619C30AEA989AF8AA87"
    CACHE STRING "Project archive password: 65 bytes as 130 hex digits")
mark_as_advanced(KIVORA_ARCHIVE_KEY)

string(LENGTH "${KIVORA_ARCHIVE_KEY}" _kv_key_length)
if(NOT _kv_key_length EQUAL 130 OR NOT KIVORA_ARCHIVE_KEY MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "KIVORA_ARCHIVE_KEY must be 130 hex digits")
endif()
# KIVORA_ARCHIVE_KEY_BYTES: the bytes as a C initializer list, for the generated header.
string(REGEX MATCHALL ".." _kv_key_pairs "${KIVORA_ARCHIVE_KEY}")
set(KIVORA_ARCHIVE_KEY_BYTES "")
foreach(_kv_pair IN LISTS _kv_key_pairs)
  if(_kv_pair STREQUAL "00" OR NOT _kv_pair MATCHES "^[018-9A-Fa-f]")
    message(FATAL_ERROR "KIVORA_ARCHIVE_KEY: every byte must be 01 to 1F or 80 to FF")
  endif()
  string(APPEND KIVORA_ARCHIVE_KEY_BYTES "0x${_kv_pair}, ")
endforeach()
unset(_kv_key_pairs)
unset(_kv_pair)
unset(_kv_key_length)
