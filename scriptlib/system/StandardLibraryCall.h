// Calls from the String, Table and Math libraries into the scripts' own standard library: the
// function is looked up by name at each call (a script that replaces it is followed) and called
// in protected mode, its failures becoming status codes instead of script errors.
#pragma once

struct lua_State;

inline constexpr int kStatusStandardMissing = 2900;  // the field is not a function
inline constexpr int kStatusStandardError = 2901;    // the call raised a run-time error
inline constexpr int kStatusStandardMemory = 2902;   // the call ran out of memory

// Pushes the field of the global table and returns true when it is a function; otherwise leaves
// the stack as it was and returns false. A global that is no table raises the interpreter's
// indexing error in the calling script, so the caller holds no C++ object with a destructor.
bool PushStandardFunction(lua_State* L, const char* pszTable, const char* pszField);
// Calls the pushed function with the nArgs values above it and keeps nResults results. Returns 0,
// or the status of the failure (2901, 2902, any other failure code of the call as it is) with the
// function, its arguments and the error removed.
int CallStandardFunction(lua_State* L, int nArgs, int nResults);
