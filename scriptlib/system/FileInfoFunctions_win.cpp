// The File library's search, information and attribute functions: project scripts find files,
// read their size, dates, attributes, version information, CRC and short name, and change their
// attributes and permissions.
#include "scriptlib/system/FileInfoFunctions.h"

#include <windows.h>
#include <winioctl.h>

#include <lua.hpp>
#include <zlib.h>

#include <ctime>
#include <iterator>
#include <vector>

#include "core/LibraryCall.h"
#include "scriptlib/system/LUAFileSearch.h"
#include "util/FileInfo.h"
#include "util/FullPath.h"
#include "util/KoRunAs.h"
#include "util/VersionText.h"

namespace {

constexpr int kStatusFolderNotFound = 1002;
constexpr int kStatusNoVersionInfo = 1030;
constexpr int kStatusVersionInfoUnreadable = 1031;
constexpr int kStatusAttributesNotSet = 1037;
constexpr int kStatusCompressionNotSet = 1038;
// The largest 32-bit value, pushed by File.GetCRC on failure. A real CRC can also have this value.
constexpr double kInvalidCrc = 4294967295.0;
constexpr DWORD kBadAccessMode = 0x80004003;  // E_POINTER

bool PathExists(const CString& strPath)
{
    // Any readable attributes count, so folders exist as well as files.
    return ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES;
}

// File.GetCRC's failure value.
void PushInvalidCrc(lua_State* L)
{
    lua_pushnumber(L, kInvalidCrc);
}

// A time value in local time by the format; the current time when it cannot be converted.
CString FormatFileTime(int64_t tTime, const char* pszFormat)
{
    const uint64_t nTicks = TimeToFileTime(tTime);
    // The 64-bit tick count is split into the FILETIME's low and high 32-bit halves.
    FILETIME ftUtc{static_cast<DWORD>(nTicks), static_cast<DWORD>(nTicks >> 32)};
    FILETIME ftLocal;
    SYSTEMTIME st;
    // If either conversion fails, the current local time is used, so a bad stamp reads as now
    // rather than as an error.
    if (!::FileTimeToLocalFileTime(&ftUtc, &ftLocal) || !::FileTimeToSystemTime(&ftLocal, &st))
        ::GetLocalTime(&st);
    std::tm tmTime{};
    tmTime.tm_year = st.wYear - 1900;
    // SYSTEMTIME months start at 1 and tm months at 0, so wMonth 1 becomes tm_mon 0. Years are
    // stored as an offset from 1900.
    tmTime.tm_mon = st.wMonth - 1;
    tmTime.tm_mday = st.wDay;
    tmTime.tm_hour = st.wHour;
    tmTime.tm_min = st.wMinute;
    tmTime.tm_sec = st.wSecond;
    tmTime.tm_wday = st.wDayOfWeek;
    char szText[128];
    // strftime returns 0 when the result needs more than 128 bytes, which gives an empty text.
    const size_t nLength = std::strftime(szText, sizeof szText, pszFormat, &tmTime);
    return CString(szText, static_cast<int>(nLength));
}

void SetTableString(lua_State* L, const char* pszKey, const char* pszValue)
{
    lua_pushstring(L, pszValue);
    lua_setfield(L, -2, pszKey);
}

void SetTableBoolean(lua_State* L, const char* pszKey, bool bValue)
{
    lua_pushboolean(L, bValue ? 1 : 0);
    lua_setfield(L, -2, pszKey);
}

void SetDateFields(lua_State* L, const char* pszKey, int64_t tTime)
{
    // Each date becomes two fields. For example, "WriteDate" holds the long weekday-and-month form
    // and "WriteDateISO" holds the local time with no zone.
    SetTableString(L, pszKey, FormatFileTime(tTime, "%A, %B %d, %Y"));
    SetTableString(L, CString(pszKey) + "ISO", FormatFileTime(tTime, "%Y-%m-%dT%H:%M:%S"));
}

CString ResolvedPathArg(CScriptArgs args, int n)
{
    return ResolveRelativePath(args.Text(n));
}

int File_Find(lua_State* L, CScriptArgs args)
{
    const char* pszFolder = args.Text(1);
    const char* pszMask = args.Text(2);
    const bool bRecurse = args.BooleanIfGiven(3, false);
    const bool bListFolders = args.BooleanIfGiven(4, false);
    const bool bFolderCallback = args.IsFunction(5);
    const bool bFileCallback = args.IsFunction(6);
    // The folder tested is the folder searched: its full path ("R:" is drive R:'s current folder).
    const CString strFolder = ResolveFullPath(pszFolder);
    // An empty resolved path or a missing folder returns kStatusFolderNotFound before any search
    // or callback.
    if (strFolder.IsEmpty() || !PathExists(strFolder))
        return kStatusFolderNotFound;
    CLUAFileSearch search(L, bFolderCallback, bFileCallback);
    // With a callback and a call from preload, the search runs without pumping.
    if ((bFolderCallback || bFileCallback) && IsCalledFromPreload(L))
        search.SetNoPump(true);
    search.FindFiles(strFolder, pszMask, bRecurse, kFileSortNone, bListFolders, nullptr);
    // No matches returns success with nothing pushed.
    if (search.GetSize() == 0)
        return kStatusSuccess;
    // A 1-based array of paths in search order, since kFileSortNone means no sorting.
    lua_createtable(L, static_cast<int>(search.GetSize()), 0);
    for (INT_PTR i = 0; i < search.GetSize(); ++i) {
        lua_pushstring(L, search[i].m_strPath);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return kStatusSuccess;
}

int File_DoesExist(lua_State* L, CScriptArgs args)
{
    lua_pushboolean(L, PathExists(ResolvedPathArg(args, 1)) ? 1 : 0);
    return kStatusSuccess;
}

int File_GetSize(lua_State* L, CScriptArgs args)
{
    const CString strPath = ResolvedPathArg(args, 1);
    if (!PathExists(strPath))
        return kStatusFileNotFound;
    CFileInfo info;
    lua_pushnumber(L, info.CreateFromPath(strPath, 0) ? static_cast<double>(info.m_nSize) : -1.0);
    return kStatusSuccess;
}

int File_GetAttributes(lua_State* L, CScriptArgs args)
{
    const CString strPath = ResolvedPathArg(args, 1);
    CFileInfo info;
    if (!PathExists(strPath) || !info.CreateFromPath(strPath, 0))
        return kStatusFileNotFound;
    const uint32_t dwAttributes = info.m_dwAttributes;
    // The table holds 14 fields: two for each of the three dates and eight attribute booleans.
    lua_createtable(L, 0, 14);
    SetDateFields(L, "CreationDate", info.m_tCreation);
    SetDateFields(L, "AccessDate", info.m_tLastAccess);
    SetDateFields(L, "WriteDate", info.m_tLastWrite);
    SetTableBoolean(L, "Directory", (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    SetTableBoolean(L, "Archived", (dwAttributes & FILE_ATTRIBUTE_ARCHIVE) != 0);
    SetTableBoolean(L, "ReadOnly", (dwAttributes & FILE_ATTRIBUTE_READONLY) != 0);
    SetTableBoolean(L, "Compressed", (dwAttributes & FILE_ATTRIBUTE_COMPRESSED) != 0);
    SetTableBoolean(L, "System", (dwAttributes & FILE_ATTRIBUTE_SYSTEM) != 0);
    SetTableBoolean(L, "Hidden", (dwAttributes & FILE_ATTRIBUTE_HIDDEN) != 0);
    SetTableBoolean(L, "Temporary", (dwAttributes & FILE_ATTRIBUTE_TEMPORARY) != 0);
    SetTableBoolean(L, "Normal", (dwAttributes & FILE_ATTRIBUTE_NORMAL) != 0);
    return kStatusSuccess;
}

// The attribute flags File.SetAttributes understands, in the order they are written.
struct AttributeFlag {
    const char* pszKey;
    DWORD dwBit;
};
constexpr AttributeFlag kAttributeFlags[] = {
    {"Archived", FILE_ATTRIBUTE_ARCHIVE}, {"ReadOnly", FILE_ATTRIBUTE_READONLY},
    {"System", FILE_ATTRIBUTE_SYSTEM},    {"Hidden", FILE_ATTRIBUTE_HIDDEN},
    {"Temporary", FILE_ATTRIBUTE_TEMPORARY}, {"Normal", FILE_ATTRIBUTE_NORMAL},
};
// Bits cleared when Normal is set true.
constexpr DWORD kNormalClears = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM |
                                FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY;

bool SetCompression(const CString& strPath, bool bCompress)
{
    // Backup semantics lets folders open too. The zero share mode fails if another handle is open.
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    USHORT nFormat = bCompress ? COMPRESSION_FORMAT_LZNT1 : COMPRESSION_FORMAT_NONE;
    DWORD dwReturned = 0;
    const BOOL bDone = ::DeviceIoControl(hFile, FSCTL_SET_COMPRESSION, &nFormat, sizeof nFormat, nullptr, 0,
                                         &dwReturned, nullptr);
    ::CloseHandle(hFile);
    return bDone != FALSE;
}

int File_SetAttributes(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const int nTable = args.Table(2);
    const CString strPath = ResolveRelativePath(pszPath);
    const DWORD dwCurrent = ::GetFileAttributesA(strPath);
    if (dwCurrent == INVALID_FILE_ATTRIBUTES)
        return kStatusFileNotFound;
    // Only the five flags and Normal are carried over from the current attributes, so other bits
    // such as compressed or directory are not part of the value written.
    DWORD dwFlags = dwCurrent & (kNormalClears | FILE_ATTRIBUTE_NORMAL);
    bool bCompressionWish = false;
    bool bCompress = false;
    lua_pushnil(L);
    // The table walk. Unknown keys are ignored; for example, a read-only archived file given
    // {Hidden=true} ends archived, read-only and hidden.
    while (lua_next(L, nTable) != 0) {
        lua_pushvalue(L, -2);  // a copy: converting the key itself would upset the walk
        const char* pszKey = lua_tostring(L, -1);
        // lua_toboolean counts only nil and false as false, so a value of 0 sets the flag.
        const bool bValue = lua_toboolean(L, -2) != 0;
        const CString strKey = pszKey != nullptr ? pszKey : "";
        // Pops the key copy and the value, leaving the original key for lua_next.
        lua_pop(L, 2);
        // Compressed is applied only after the attributes are written. If it appears twice, the
        // last value seen wins.
        if (strKey == "Compressed") {
            bCompressionWish = true;
            bCompress = bValue;
            continue;
        }
        for (const AttributeFlag& flag : kAttributeFlags) {
            if (strKey != flag.pszKey)
                continue;
            dwFlags = bValue ? (dwFlags | flag.dwBit) : (dwFlags & ~flag.dwBit);
            // Normal=true clears the other five. A flag key that lua_next yields afterwards can
            // set its bit again, so {Normal=true, Hidden=true} depends on the walk order.
            if (bValue && flag.dwBit == FILE_ATTRIBUTE_NORMAL)
                dwFlags &= ~kNormalClears;
        }
    }
    if (!::SetFileAttributesA(strPath, dwFlags))
        return kStatusAttributesNotSet;
    // A compression failure leaves the attributes already written in place.
    if (bCompressionWish && !SetCompression(strPath, bCompress))
        return kStatusCompressionNotSet;
    return kStatusSuccess;
}

CString FormatVersion(DWORD dwMost, DWORD dwLeast)
{
    CString strVersion;
    strVersion.Format("%d.%d.%d.%d", static_cast<int>(HIWORD(dwMost)), static_cast<int>(LOWORD(dwMost)),
                      static_cast<int>(HIWORD(dwLeast)), static_cast<int>(LOWORD(dwLeast)));
    return strVersion;
}

// A string of the version block; empty when missing.
CString QueryVersionString(const std::vector<char>& data, const CString& strBlock, const char* pszName)
{
    void* pValue = nullptr;
    UINT nLength = 0;
    // The query path is the block followed by the field name. A failed query, a null pointer or a
    // zero length give an empty text.
    if (!::VerQueryValueA(data.data(), strBlock + pszName, &pValue, &nLength) || pValue == nullptr || nLength == 0)
        return CString();
    return VersionValueText(pValue, nLength, data.data(), data.size());
}

int File_GetVersionInfo(lua_State* L, CScriptArgs args)
{
    static const char* const kStringFields[] = {"CompanyName",      "FileDescription", "InternalName",
                                                "ProductName",      "LegalCopyright",  "LegalTrademarks",
                                                "Comments",         "OriginalFilename", "PrivateBuild",
                                                "SpecialBuild"};
    const CString strPath = ResolvedPathArg(args, 1);
    if (!PathExists(strPath))
        return kStatusFileNotFound;
    DWORD dwHandle = 0;
    const DWORD dwSize = ::GetFileVersionInfoSizeA(strPath, &dwHandle);
    // Zero means the file has no version resource, which returns kStatusNoVersionInfo.
    if (dwSize == 0)
        return kStatusNoVersionInfo;
    std::vector<char> data(dwSize);
    if (!::GetFileVersionInfoA(strPath, 0, dwSize, data.data()))
        return kStatusVersionInfoUnreadable;
    CString strFileVersion;
    CString strFixedProduct;
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT nFixed = 0;
    // The fixed block is used only when it is at least a full VS_FIXEDFILEINFO; otherwise
    // FileVersion stays empty.
    if (::VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&pFixed), &nFixed) && pFixed != nullptr &&
        nFixed >= sizeof(VS_FIXEDFILEINFO)) {
        strFileVersion = FormatVersion(pFixed->dwFileVersionMS, pFixed->dwFileVersionLS);
        strFixedProduct = FormatVersion(pFixed->dwProductVersionMS, pFixed->dwProductVersionLS);
    }
    // Stays "0" when there is no translation table.
    CString strProductVersion = "0";
    std::vector<CString> strings(std::size(kStringFields));
    struct Translation {
        WORD wLanguage;
        WORD wCodePage;
    };
    Translation* pTranslation = nullptr;
    UINT nTranslation = 0;
    // Only the first translation entry is read.
    if (::VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&pTranslation),
                         &nTranslation) &&
        pTranslation != nullptr && nTranslation >= sizeof(Translation)) {
        CString strBlock;
        // Language and code page are each written as four lowercase hex digits to name the string
        // block.
        strBlock.Format("\\StringFileInfo\\%04x%04x\\", pTranslation->wLanguage, pTranslation->wCodePage);
        strProductVersion = QueryVersionString(data, strBlock, "ProductVersion");
        // If the string value is missing, the fixed product version is used instead; that is
        // itself empty when the fixed block was unreadable.
        if (strProductVersion.IsEmpty())
            strProductVersion = strFixedProduct;
        for (size_t i = 0; i < strings.size(); ++i)
            strings[i] = QueryVersionString(data, strBlock, kStringFields[i]);
    }
    // Twelve fields: FileVersion, ProductVersion and the ten string fields.
    lua_createtable(L, 0, 12);
    SetTableString(L, "FileVersion", strFileVersion);
    SetTableString(L, "ProductVersion", strProductVersion);
    for (size_t i = 0; i < strings.size(); ++i)
        SetTableString(L, kStringFields[i], strings[i]);
    return kStatusSuccess;
}

int File_GetCRC(lua_State* L, CScriptArgs args)
{
    const CString strPath = ResolvedPathArg(args, 1);
    // Read and write sharing lets a file that another program has open still be read.
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return kStatusFileNotFound;
    uLong nCrc = crc32(0L, Z_NULL, 0);
    std::vector<Bytef> buffer(64 * 1024);
    DWORD dwRead = 0;
    // The file is read in 64 KiB chunks until ReadFile fails or returns no bytes.
    while (::ReadFile(hFile, buffer.data(), static_cast<DWORD>(buffer.size()), &dwRead, nullptr) && dwRead > 0)
        nCrc = crc32(nCrc, buffer.data(), static_cast<uInt>(dwRead));
    ::CloseHandle(hFile);
    // Masked to 32 bits, since uLong can be wider.
    lua_pushnumber(L, static_cast<double>(nCrc & 0xFFFFFFFFu));
    return kStatusSuccess;
}

int File_GetShortName(lua_State* L, CScriptArgs args)
{
    const CString strPath = ResolvedPathArg(args, 1);
    char szShort[MAX_PATH];
    const DWORD dwLength = ::GetShortPathNameA(strPath, szShort, MAX_PATH);
    // Zero means failure, and MAX_PATH or more means the buffer was too small. Both report
    // kStatusFileNotFound.
    if (dwLength == 0 || dwLength >= MAX_PATH)
        return kStatusFileNotFound;
    lua_pushstring(L, szShort);
    return kStatusSuccess;
}

int File_IsInUse(lua_State* L, CScriptArgs args)
{
    const CString strPath = ResolvedPathArg(args, 1);
    if (!PathExists(strPath))
        return kStatusFileNotFound;
    // Opening for writing with no sharing only fails with a sharing violation when another handle
    // is open. Other failures, such as denied access, read as not in use.
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool bInUse = false;
    if (hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(hFile);
    else
        bInUse = ::GetLastError() == ERROR_SHARING_VIOLATION;
    lua_pushboolean(L, bInUse ? 1 : 0);
    return kStatusSuccess;
}

// A script number as 32 flag bits: truncated, wrapped modulo 2^32 (-1 sets every bit); not a number
// and values beyond 64 bits give 0.
DWORD TruncateToDword(double d)
{
    // The range check rejects NaN and anything outside the signed 64-bit range before the cast.
    if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0))
        return 0;
    // Wrapping through 64 bits gives -1 → 0xFFFFFFFF and 4294967297 → 1.
    return static_cast<DWORD>(static_cast<uint64_t>(static_cast<int64_t>(d)));
}

// The trustee is required: the call never falls back to everyone. Without rights the trustee gets
// read and execute. A failed change is reported as 9999 besides the error number returned.
int File_SetPermissions(lua_State* L, CScriptArgs args)
{
    const char* pszPath = args.Text(1);
    const char* pszSid = args.Text(2);
    const int nMode = args.IntegerIfPresent(3, 2);
    const DWORD dwRights = TruncateToDword(args.NumberIfPresent(4, kDefaultFileAccessRights));
    const DWORD dwInheritance = TruncateToDword(args.NumberIfPresent(5, 3));
    const CString strPath = ResolveRelativePath(pszPath);
    ACCESS_MODE mode = NOT_USED_ACCESS;
    DWORD dwResult = kBadAccessMode;
    // An integer that ToAccessMode rejects leaves kBadAccessMode as the result, and no change is
    // attempted.
    if (ToAccessMode(nMode, mode))
        dwResult = SetFileAccessForSid(strPath, pszSid, dwRights, dwInheritance, mode, TRUSTEE_IS_UNKNOWN);
    // The result number is pushed on every path. Only ERROR_SUCCESS gives the success status.
    lua_pushnumber(L, static_cast<double>(dwResult));
    return dwResult == ERROR_SUCCESS ? kStatusSuccess : kStatusFailure;
}

}  // namespace

const luaL_Reg g_FileInfoFunctions[] = {
    {"Find", LibraryFunction<ShowingCallbackErrors<File_Find>, 2, PushNil>},
    {"DoesExist", LibraryFunction<File_DoesExist, 1, PushFalse>},
    {"GetSize", LibraryFunction<File_GetSize, 1, PushMinusOne>},
    {"GetAttributes", LibraryFunction<File_GetAttributes, 1, PushNil>},
    {"SetAttributes", LibraryFunction<File_SetAttributes, 2>},
    {"GetVersionInfo", LibraryFunction<File_GetVersionInfo, 1, PushNil>},
    {"GetCRC", LibraryFunction<File_GetCRC, 1, PushInvalidCrc>},
    {"GetShortName", LibraryFunction<File_GetShortName, 1, PushEmptyText>},
    {"IsInUse", LibraryFunction<File_IsInUse, 1, PushFalse>},
    {"SetPermissions", LibraryFunction<File_SetPermissions, 2, PushZero>},
    {nullptr, nullptr},
};
