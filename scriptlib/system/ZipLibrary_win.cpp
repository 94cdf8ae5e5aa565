// The Zip library's functions over the zip jobs and the kit's listing command.
#include "scriptlib/system/ZipLibrary.h"

#include "core/ScriptBinding.h"
#include "platform/zip/ZipKit.h"
#include "scriptlib/system/LUAZip.h"
#include "util/FullPath.h"
#include "util/KoFolder.h"
#include "util/KoZip.h"

namespace {

constexpr int kStatusDestinationNotCreated = 2641;

// The texts among the table's values (numbers converted), in the table's own order.
template <class JOB>
void AddSpecsFromTable(lua_State* L, int nTable, JOB& job)
{
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        // The value is a copy on the stack: converting it leaves the table and its key as they are.
        if (const char* pszSpec = lua_tostring(L, -1))
            job.AddFileSpec(pszSpec);
        lua_pop(L, 1);
    }
}

int ZipAdd(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = CheckArgCount(L, 2);
    const char* pszArchive = GetStringArg(L, 1);
    CheckTableArg(L, 2);
    const bool bFolderNames = nArgs >= 3 && GetBooleanArg(L, 3);
    const char* pszPassword = nArgs >= 4 ? GetStringArg(L, 4) : "";
    const double dLevel = nArgs >= 5 ? GetNumberArg(L, 5) : 5;
    const bool bHasCallback = lua_type(L, 6) == LUA_TFUNCTION;
    const bool bRecurse = nArgs >= 7 && GetBooleanArg(L, 7);
    const int nLevel = !(dLevel >= 0) ? 0 : dLevel > 9 ? 9 : static_cast<int>(dLevel);

    int nStatus = 0;
    {
        CLUAZip job(L, bHasCallback);
        job.SetZipFile(ResolveRelativePath(pszArchive));
        job.ClearFileSpecs();
        job.SetIncludeFolderNames(bFolderNames);
        if (*pszPassword)
            job.SetPassword(pszPassword);
        job.SetCompressionLevel(nLevel);
        job.SetRecurse(bRecurse);
        AddSpecsFromTable(L, 2, job);
        const int nCode = job.Add();
        if (nCode != 0)
            nStatus = job.GetCallbackStatus() != 0 ? job.GetCallbackStatus() : MapZipAddCode(nCode);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int ZipGetContents(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = CheckArgCount(L, 1);
    const char* pszArchive = GetStringArg(L, 1);
    const bool bFolderEntries = nArgs < 2 || GetBooleanArg(L, 2);

    int nCode = 0;
    int nListed = 0;
    {
        CKoUnzipFiles unzip;
        unzip.SetZipFileName(ResolveRelativePath(pszArchive));
        unzip.m_cmd.function = UNZIP_COUNTALLZIPMEMBERS;
        nCode = ZkUnzip(&unzip.m_cmd);
        const int32_t nCount = nCode == 0 ? unzip.m_cmd.returnCount : 0;
        ZIPENTRYINFO info;
        unzip.m_cmd.function = UNZIP_GETNEXTZIPINFO;
        unzip.m_cmd.zInfo = &info;
        for (int32_t i = 0; i < nCount && nCode == 0; ++i) {
            nCode = ZkUnzip(&unzip.m_cmd);
            if (nCode != 0 || (!bFolderEntries && (info.attributes & ZK_ATTR_FOLDER) != 0))
                continue;
            CString strName(info.szFileName);
            strName.Replace('/', '\\');
            if (nListed == 0)
                lua_newtable(L);
            lua_pushstring(L, strName);
            lua_rawseti(L, -2, ++nListed);
        }
    }
    if (nListed == 0)
        lua_pushnil(L);
    CallAppSetLastError(L, MapUnzipCode(nCode));
    return 1;
}

int ZipExtract(lua_State* L)
{
    CallAppResetLastError(L);
    const int nArgs = CheckArgCount(L, 3);
    const char* pszArchive = GetStringArg(L, 1);
    CheckTableArg(L, 2);
    const char* pszDestination = GetStringArg(L, 3);
    const bool bRecurse = nArgs < 4 || GetBooleanArg(L, 4);
    const bool bFolderNames = nArgs < 5 || GetBooleanArg(L, 5);
    const char* pszPassword = nArgs >= 6 ? GetStringArg(L, 6) : "";
    const double dMode = nArgs >= 7 ? GetNumberArg(L, 7) : 0;
    const bool bHasCallback = lua_type(L, 8) == LUA_TFUNCTION;
    const int nMode = dMode == 1 ? 1 : dMode == 2 ? 2 : 0;

    int nStatus = 0;
    {
        // The folder tested or created is the folder written to: a destination with a drive is
        // made absolute once ("R:" is drive R:'s current folder, "R:" + "\" its root).
        CString strDestination = ResolveRelativePath(pszDestination);
        CKoFolder folder;
        if (!ResolveDrivePath(strDestination) ||
            (!folder.DoesExist(strDestination) && !CreateFolderPath(strDestination))) {
            nStatus = kStatusDestinationNotCreated;
        } else {
            CLUAUnZip job(L, bHasCallback);
            job.SetZipFile(ResolveRelativePath(pszArchive));
            job.SetDestination(strDestination);
            AddSpecsFromTable(L, 2, job);
            job.SetRecurse(bRecurse);
            job.SetUseFolderNames(bFolderNames);
            job.SetOverwriteMode(nMode);
            if (*pszPassword)
                job.SetPassword(pszPassword);
            const int nCode = job.Extract();
            if (nCode != 0)
                nStatus = job.GetCallbackStatus() != 0 ? job.GetCallbackStatus() : MapUnzipCode(nCode);
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

} // namespace

const luaL_Reg g_ZipLibrary[] = {
    {"Add", ZipAdd},
    {"GetContents", ZipGetContents},
    {"Extract", ZipExtract},
    {nullptr, nullptr},
};
