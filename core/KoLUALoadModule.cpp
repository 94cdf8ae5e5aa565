#include "core/KoLUALoadModule.h"

#include <lua.hpp>

#include "util/ListObjects.h"

namespace {

using RegisterActionsFn = int (*)(lua_State*);
using GetSDKVersionFn = int (*)();

// Runs the plug-in's registration inside a protected call, so that a script error it raises
// comes back as a result instead of ending the program.
int CallRegisterActions(lua_State* L)
{
    auto pfnRegister = reinterpret_cast<RegisterActionsFn*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    (*pfnRegister)(L);
    return 0;
}

bool IsSeparator(char ch)
{
    return ch == '\\' || ch == '/';
}

}  // namespace

CKoModuleInfo::CKoModuleInfo(const CString& strPath, HMODULE hModule)
    : m_strPath(strPath), m_hModule(hModule)
{
}

CKoModuleInfo::~CKoModuleInfo()
{
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

CKoLUALoadModule::CKoLUALoadModule(lua_State* L) : m_L(L)
{
}

CKoLUALoadModule::~CKoLUALoadModule()
{
    DeleteListObjects(m_modules);
}

int CKoLUALoadModule::LoadModule(const CString& strPath)
{
    for (POSITION pos = m_modules.GetHeadPosition(); pos != nullptr;) {
        auto* pInfo = static_cast<CKoModuleInfo*>(m_modules.GetNext(pos));
        if (pInfo->GetPath().CompareNoCase(strPath) == 0)
            return kLoaded;
    }
    if (strPath.IsEmpty() || ::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
        return kNoFile;

    // The plug-in's own folder is searched first for the libraries it needs.
    HMODULE hModule = ::LoadLibraryExA(strPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (hModule == nullptr)
        return kLoadFailed;
    auto pfnRegister = reinterpret_cast<RegisterActionsFn>(
        reinterpret_cast<void*>(::GetProcAddress(hModule, "koPlg_Action_RegisterActions")));
    auto pfnVersion = reinterpret_cast<GetSDKVersionFn>(
        reinterpret_cast<void*>(::GetProcAddress(hModule, "koPlg_GetSDKVersion")));
    if (pfnRegister == nullptr || pfnVersion == nullptr) {
        ::FreeLibrary(hModule);
        return kMissingExport;
    }
    if (pfnVersion() < kRequiredVersion) {
        ::FreeLibrary(hModule);
        return kOldVersion;
    }

    // Kept from here on, even when the registration fails: whatever it registered lives in it.
    m_modules.AddTail(new CKoModuleInfo(strPath, hModule));
    const int nStatus = lua_cpcall(m_L, CallRegisterActions, &pfnRegister);
    lua_settop(m_L, 0);
    return nStatus == 0 ? kLoaded : kRegisterFailed;
}

bool CKoLUALoadModule::IsNameInsideFolder(const CString& strName)
{
    const int nLength = strName.GetLength();
    if (nLength == 0 || IsSeparator(strName[0]))
        return false;
    int nStart = 0;
    for (int i = 0; i <= nLength; ++i) {
        const char ch = i < nLength ? strName[i] : '\\';
        if (ch == ':' || (ch > 0 && ch < ' '))
            return false;  // drives, alternate streams and control characters
        if (!IsSeparator(ch))
            continue;
        // The system drops trailing dots and blanks from a component, so one made only of them
        // could become "..".
        bool bOnlyDots = true;
        for (int j = nStart; j < i; ++j)
            bOnlyDots = bOnlyDots && (strName[j] == '.' || strName[j] == ' ');
        if (bOnlyDots)
            return false;
        nStart = i + 1;
    }
    return true;
}

int CKoLUALoadModule::LoadFromFolder(const CString& strFolder, const CString& strName, CString& strPath)
{
    strPath = strFolder + "\\" + strName;
    if (!IsNameInsideFolder(strName))
        return kOutsideFolder;
    return LoadModule(strPath);
}
