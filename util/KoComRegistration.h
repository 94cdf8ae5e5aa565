// Self-registration of COM servers and registration of type libraries (Windows only).
#pragma once

enum class SelfRegistrationCall {
    kCalled,     // the entry point ran; its result is handed back
    kNotLoaded,  // the library could not be loaded
    kNoEntry,    // the library has no such entry point
};

// Loads the library (plainly, then with the altered search path), calls its "DllRegisterServer"
// or "DllUnregisterServer" without arguments and frees it again.
SelfRegistrationCall CallSelfRegistration(const char* pszPath, bool bRegister, long& nResult);

enum class TypeLibRegistration { kRegistered, kNotLoaded, kNotRegistered };

// Loads the type library from the file and registers it with that path and no help folder.
TypeLibRegistration RegisterTypeLibrary(const char* pszPath);
