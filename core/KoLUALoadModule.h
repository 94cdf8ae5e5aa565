// CKoLUALoadModule: the action plug-ins of the script engine. An action plug-in is a DLL that
// registers script functions itself through the shared Lua DLL; it stays loaded until the loader
// is destroyed, which the engine does after closing the interpreter.
#pragma once

#include <windows.h>

#include "platform/classlib/collections.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"

struct lua_State;

// One loaded plug-in: its path and module handle. The destructor frees the library.
class CKoModuleInfo : public CObject {
public:
    CKoModuleInfo(const CString& strPath, HMODULE hModule);
    CKoModuleInfo(const CKoModuleInfo&) = delete;
    CKoModuleInfo& operator=(const CKoModuleInfo&) = delete;
    ~CKoModuleInfo() override;

    const CString& GetPath() const { return m_strPath; }

private:
    CString m_strPath;
    HMODULE m_hModule;
};

class CKoLUALoadModule {
public:
    // Results of LoadModule.
    enum : int {
        kLoaded = 0,          // loaded and registered, or already loaded from that path
        kNoFile = 1,          // empty path or no such file
        kLoadFailed = 2,      // the system could not load the library
        kMissingExport = 3,   // an export is missing
        kOldVersion = 4,      // built for an SDK below kRequiredVersion
        kOutsideFolder = 5,   // a name from the project that would leave the plug-ins folder
        kRegisterFailed = 6,  // the registration raised a script error; the library stays loaded
    };
    static constexpr int kRequiredVersion = 2;

    explicit CKoLUALoadModule(lua_State* L);
    CKoLUALoadModule(const CKoLUALoadModule&) = delete;
    CKoLUALoadModule& operator=(const CKoLUALoadModule&) = delete;
    ~CKoLUALoadModule();  // frees every library

    // Loads the library at the path and lets it register its functions.
    int LoadModule(const CString& strPath);
    // Loads a plug-in named by the project from its plug-ins folder. The name must stay inside
    // the folder: no drive, no leading separator, no component made only of dots and blanks.
    // strPath receives the full path (the folder, "\" and the name).
    int LoadFromFolder(const CString& strFolder, const CString& strName, CString& strPath);

    // True when the name, taken relative to a folder, stays inside it.
    static bool IsNameInsideFolder(const CString& strName);

    const CObList& GetModules() const { return m_modules; }

private:
    CObList m_modules;  // owned CKoModuleInfo
    lua_State* m_L;
};
