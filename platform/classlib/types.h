// Basic types of the class library: the Windows names for integer widths, flags and text
// pointers, and the opaque POSITION of the list and map classes.
//
// On Windows these are exactly the typedefs the system headers use, so this header and
// <windows.h> can be included together in either order. On the host they are the
// fixed-width equivalents (DWORD and LONG are 32 bits, as in the data files).
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned long DWORD;
typedef int BOOL;
typedef long LONG;
typedef unsigned int UINT;
typedef long long LONGLONG;
typedef unsigned long long ULONGLONG;
#ifdef _WIN64
typedef long long INT_PTR;
typedef unsigned long long UINT_PTR;
typedef unsigned long long ULONG_PTR;
#else
typedef int INT_PTR;
typedef unsigned int UINT_PTR;
typedef unsigned long ULONG_PTR;
#endif
typedef ULONG_PTR DWORD_PTR;
#else
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef int BOOL;
typedef std::int32_t LONG;
typedef unsigned int UINT;
typedef long long LONGLONG;
typedef unsigned long long ULONGLONG;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::uintptr_t DWORD_PTR;
#endif

// ANSI build: text is multibyte char.
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const char* LPCTSTR;

#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

// A place in a list or map; only the collection that handed it out can use it.
struct KvPositionTag;
typedef KvPositionTag* POSITION;
