// The Zip library: project scripts add files to a zip archive, list its contents and extract
// files from it, with the jobs' progress reported to a callback or the status dialog.
#include "scriptlib/system/ZipLibrary.h"

#include "core/LibraryCall.h"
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

int ZipAdd(lua_State* L, CScriptArgs args)
{
    const char* pszArchive = args.Text(1);
    const int nFiles = args.Table(2);
    const bool bFolderNames = args.BooleanIfGiven(3, false);
    const char* pszPassword = args.TextIfGiven(4, "");
    const double dLevel = args.NumberIfGiven(5, 5);
    const bool bHasCallback = args.IsFunction(6);
    const bool bRecurse = args.BooleanIfGiven(7, false);
    const int nLevel = !(dLevel >= 0) ? 0 : dLevel > 9 ? 9 : static_cast<int>(dLevel);

    CLUAZip job(L, bHasCallback);
    job.SetZipFile(ResolveRelativePath(pszArchive));
    job.ClearFileSpecs();
    job.SetIncludeFolderNames(bFolderNames);
    if (*pszPassword)
        job.SetPassword(pszPassword);
    job.SetCompressionLevel(nLevel);
    job.SetRecurse(bRecurse);
    AddSpecsFromTable(L, nFiles, job);
    const int nCode = job.Add();
    if (nCode == 0)
        return kStatusSuccess;
    return job.GetCallbackStatus() != 0 ? job.GetCallbackStatus() : MapZipAddCode(nCode);
}

int ZipGetContents(lua_State* L, CScriptArgs args)
{
    const char* pszArchive = args.Text(1);
    const bool bFolderEntries = args.BooleanIfGiven(2, true);

    CKoUnzipFiles unzip;
    unzip.SetZipFileName(ResolveRelativePath(pszArchive));
    unzip.m_cmd.function = UNZIP_COUNTALLZIPMEMBERS;
    int nCode = ZkUnzip(&unzip.m_cmd);
    const int32_t nCount = nCode == 0 ? unzip.m_cmd.returnCount : 0;
    ZIPENTRYINFO info;
    unzip.m_cmd.function = UNZIP_GETNEXTZIPINFO;
    unzip.m_cmd.zInfo = &info;
    int nListed = 0;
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
    return MapUnzipCode(nCode);
}

int ZipExtract(lua_State* L, CScriptArgs args)
{
    const char* pszArchive = args.Text(1);
    const int nFiles = args.Table(2);
    const char* pszDestination = args.Text(3);
    const bool bRecurse = args.BooleanIfGiven(4, true);
    const bool bFolderNames = args.BooleanIfGiven(5, true);
    const char* pszPassword = args.TextIfGiven(6, "");
    const double dMode = args.NumberIfGiven(7, 0);
    const bool bHasCallback = args.IsFunction(8);
    const int nMode = dMode == 1 ? 1 : dMode == 2 ? 2 : 0;

    // The folder tested or created is the folder written to: a destination with a drive is made
    // absolute once ("R:" is drive R:'s current folder, "R:" + "\" its root).
    CString strDestination = ResolveRelativePath(pszDestination);
    CKoFolder folder;
    if (!ResolveDrivePath(strDestination) ||
        (!folder.DoesExist(strDestination) && !CreateFolderPath(strDestination)))
        return kStatusDestinationNotCreated;
    CLUAUnZip job(L, bHasCallback);
    job.SetZipFile(ResolveRelativePath(pszArchive));
    job.SetDestination(strDestination);
    AddSpecsFromTable(L, nFiles, job);
    job.SetRecurse(bRecurse);
    job.SetUseFolderNames(bFolderNames);
    job.SetOverwriteMode(nMode);
    if (*pszPassword)
        job.SetPassword(pszPassword);
    const int nCode = job.Extract();
    if (nCode == 0)
        return kStatusSuccess;
    return job.GetCallbackStatus() != 0 ? job.GetCallbackStatus() : MapUnzipCode(nCode);
}

} // namespace

const luaL_Reg g_ZipLibrary[] = {
    {"Add", LibraryFunction<ShowingCallbackErrors<ZipAdd>, 2>},
    {"GetContents", LibraryFunction<ZipGetContents, 1, PushNil>},
    {"Extract", LibraryFunction<ShowingCallbackErrors<ZipExtract>, 3>},
    {nullptr, nullptr},
};
