// The file records' Windows part: records from the file system, the file status and the searches.
#include <windows.h>

#include <cstring>

#include "util/FileInfo.h"
#include "util/FullPath.h"
#include "util/MessagePump.h"

namespace {

// Joins the two 32-bit halves into one 64-bit count: a high half of 1 and a low half of 2 give
// 0x100000002.
uint64_t FileTimeValue(const FILETIME& ft)
{
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// The system's searches list "." and ".." among a folder's entries; skipping them keeps a
// recursive walk from entering the folder itself again or climbing to its parent.
bool IsDotEntry(const char* pszName)
{
    return std::strcmp(pszName, ".") == 0 || std::strcmp(pszName, "..") == 0;
}

bool IsFolderEntry(const WIN32_FIND_DATAA& data)
{
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder that a search goes into: never a link (a junction, a symbolic link or any other
// reparse point), whose contents belong to another tree or to none.
bool IsFolderToEnter(const WIN32_FIND_DATAA& data)
{
    return IsFolderEntry(data) && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// The record of one entry found in a folder ("...\").
CFileInfo MakeFileInfo(const CString& strFolder, const WIN32_FIND_DATAA& data, int32_t nUserValue)
{
    // The path is plain concatenation, so strFolder must already end in "\": "C:\a\" and "b.txt"
    // give "C:\a\b.txt". The size joins its halves as FileTimeValue does: a high half of 1 and a
    // low half of 0 is 4294967296 bytes.
    CFileInfo info;
    info.m_nUserValue = nUserValue;
    info.m_strPath = strFolder + data.cFileName;
    info.m_dwAttributes = data.dwFileAttributes;
    info.m_nSize = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    info.m_tCreation = FileTimeToTime(FileTimeValue(data.ftCreationTime));
    info.m_tLastAccess = FileTimeToTime(FileTimeValue(data.ftLastAccessTime));
    info.m_tLastWrite = FileTimeToTime(FileTimeValue(data.ftLastWriteTime));
    return info;
}

// The folder a search walks: its full path with exactly one trailing "\" (a drive-relative "R:"
// is drive R:'s current folder, not its root); empty when it cannot be resolved, and for a link,
// which a search does not go into even when it is the folder given.
CString SearchFolder(const CString& strFolder)
{
    CString strResult = ResolveFullPath(strFolder);
    if (strResult.IsEmpty())
        return strResult;
    // The trailing "\" is cut so that the attribute query in IsLinkPath names the folder itself; a
    // root "C:\" becomes "C:", which IsLinkPath answers false for without querying, and it comes
    // back as "C:\".
    strResult.TrimRight('\\');
    if (IsLinkPath(strResult))
        return CString();
    return strResult + "\\";
}

// Walks the entries matching the pattern; the visitor answers false to end the walk.
template <class Visitor>
void ForEachEntry(const CString& strPattern, Visitor visit)
{
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(strPattern, &data);
    // No match, or a folder that cannot be listed, visits nothing; past this test the handle is
    // closed whether the visitor ended the walk or the entries ran out.
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!IsDotEntry(data.cFileName) && !visit(data))
            break;
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
}

}  // namespace

bool IsLinkPath(const char* pszPath)
{
    if (IsBareRoot(pszPath))
        return false;  // a drive's root ("C:" alone would name its current folder)
    const DWORD dwAttributes = ::GetFileAttributesA(pszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Fills this record from the first entry that the search for the full path finds. The folder part
// is everything up to and including the last "\", so "C:\a\b.txt" gives "C:\a\" plus the name as
// the search reports it. On failure the record is left unchanged.
bool CFileInfo::CreateFromPath(const char* pszPath, int32_t nUserValue)
{
    // The record's path is built from the full path: a drive-relative "R:a.txt" found in drive
    // R:'s current folder must not become "a.txt" in the process's.
    const CString strPath = ResolveFullPath(pszPath);
    if (strPath.IsEmpty())
        return false;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(strPath, &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(hFind);
    *this = MakeFileInfo(strPath.Left(strPath.ReverseFind('\\') + 1), data, nUserValue);
    return true;
}

// Fails, with an empty m_strPath, when the path cannot be made full within MAX_PATH characters or
// its attributes cannot be read. On success m_strPath keeps the path as given, not its full form,
// cut to MAX_PATH - 1 characters.
bool GetFileStatus(const char* pszPath, CKoFileStatus& status)
{
    char szFull[MAX_PATH];
    const DWORD nFull = ::GetFullPathNameA(pszPath, MAX_PATH, szFull, nullptr);
    if (nFull == 0 || nFull >= MAX_PATH || ::GetFileAttributesA(pszPath) == INVALID_FILE_ATTRIBUTES) {
        status.m_strPath.Empty();
        return false;
    }
    status.m_strPath = CString(pszPath).Left(MAX_PATH - 1);
    CString strPattern = pszPath;
    // A bare root such as "C:" or "\\server\share" is no entry a search finds by name, so "\*" is
    // appended and the fields below come from the first entry listed inside it.
    if (IsBareRoot(strPattern))
        strPattern += "\\*";
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(strPattern, &data);
    if (hFind == INVALID_HANDLE_VALUE) {
        status.m_strPath.Empty();
        return false;
    }
    ::FindClose(hFind);
    // Only the low seven attribute bits are kept, so the value fits the byte field; higher bits
    // are dropped.
    status.m_nAttributes = static_cast<uint8_t>(data.dwFileAttributes & 0x7F);
    status.m_nSize = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    status.m_tLastWrite = FileTimeToTime(FileTimeValue(data.ftLastWriteTime));
    const uint64_t nCreation = FileTimeValue(data.ftCreationTime);
    const uint64_t nAccess = FileTimeValue(data.ftLastAccessTime);
    status.m_tCreation = nCreation != 0 ? FileTimeToTime(nCreation) : status.m_tLastWrite;
    status.m_tLastAccess = nAccess != 0 ? FileTimeToTime(nAccess) : status.m_tLastWrite;
    return true;
}

INT_PTR CFileInfoArray::AddFile(const char* pszPath, int nSortOrder)
{
    CFileInfo info;
    info.CreateFromPath(pszPath, 0);
    return AddFileInfo(info, nSortOrder);
}

// Returns the number of records added; 0 when the folder cannot be resolved or is a link.
int CFileInfoArray::SearchDirectory(const CString& strFolder, const CString& strMask, bool bRecurse,
                                    int nSortOrder, bool bFolderRecords, FileSearchStopFlag pStop)
{
    const CString strBase = SearchFolder(strFolder);
    return strBase.IsEmpty() ? 0 : SearchDirectoryIn(strBase, strMask, bRecurse, nSortOrder, bFolderRecords, pStop);
}

// Two passes over the folder: "*" lists every entry so that folders are found and entered whatever
// the mask, and only the second pass applies strMask, to files alone. A folder's record is added
// before its contents are searched.
int CFileInfoArray::SearchDirectoryIn(const CString& strBase, const CString& strMask, bool bRecurse,
                                      int nSortOrder, bool bFolderRecords, FileSearchStopFlag pStop)
{
    int nCount = 0;
    bool bStopped = false;
    ForEachEntry(strBase + "*", [&](const WIN32_FIND_DATAA& data) {
        if (!m_bNoPump)
            PumpWaitingMessages();
        if (IsFolderEntry(data)) {
            if (bFolderRecords) {
                AddFileInfo(MakeFileInfo(strBase, data, 0), nSortOrder);
                ++nCount;
            }
            // A link keeps its record but is not entered: a junction pointing back at an ancestor
            // would otherwise be walked without end.
            if (bRecurse && IsFolderToEnter(data))
                nCount += SearchDirectoryIn(strBase + data.cFileName + "\\", strMask, true, nSortOrder, bFolderRecords,
                                            pStop);
        }
        // Checked after each entry, recursion included: a stop set deep down ends the inner walk,
        // then this test breaks each outer walk in turn, and each level's bStopped skips that
        // level's file pass.
        bStopped = pStop != nullptr && *pStop != 0;
        return !bStopped;
    });
    if (bStopped)
        return nCount;
    ForEachEntry(strBase + strMask, [&](const WIN32_FIND_DATAA& data) {
        // Folders that match the mask (any folder does for "*") were handled in the first pass and
        // are passed over here.
        if (IsFolderEntry(data))
            return true;
        if (!m_bNoPump)
            PumpWaitingMessages();
        AddFileInfo(MakeFileInfo(strBase, data, 0), nSortOrder);
        ++nCount;
        return pStop == nullptr || *pStop == 0;
    });
    return nCount;
}

// m_bStopRequested is cleared at the start of each search; the In-methods below only ever set it,
// when OnFolder or OnFile answers false.
int CKoLUAFileInfoArray::FindFiles(const CString& strFolder, const CString& strMask, bool bRecurse,
                                   int nSortOrder, bool bFolderRecords, FileSearchStopFlag pStop)
{
    m_bStopRequested = false;
    const CString strBase = SearchFolder(strFolder);
    return strBase.IsEmpty() ? 0 : FindFilesIn(strBase, strMask, bRecurse, nSortOrder, bFolderRecords, pStop);
}

// The same two passes as SearchDirectoryIn, with callbacks: OnFolder is asked for every folder
// whether or not bFolderRecords is set, and a false answer sets m_bStopRequested and keeps that
// folder from being entered, though its record is still added.
int CKoLUAFileInfoArray::FindFilesIn(const CString& strFolder, const CString& strMask, bool bRecurse,
                                     int nSortOrder, bool bFolderRecords, FileSearchStopFlag pStop)
{
    int nCount = 0;
    ForEachEntry(strFolder + "*", [&](const WIN32_FIND_DATAA& data) {
        if (!m_bNoPump)
            PumpWaitingMessages();
        if (IsFolderEntry(data)) {
            const CFileInfo info = MakeFileInfo(strFolder, data, 0);
            const bool bGoOn = OnFolder(info.m_strPath);
            if (bFolderRecords) {
                AddFileInfo(info, nSortOrder);
                ++nCount;
            }
            if (!bGoOn)
                m_bStopRequested = true;
            else if (bRecurse && IsFolderToEnter(data))
                nCount += FindFilesIn(info.m_strPath + "\\", strMask, true, nSortOrder, bFolderRecords, pStop);
        }
        return !IsStopped(pStop);
    });
    if (IsStopped(pStop))
        return nCount;
    ForEachEntry(strFolder + strMask, [&](const WIN32_FIND_DATAA& data) {
        if (IsFolderEntry(data))
            return true;
        if (!m_bNoPump)
            PumpWaitingMessages();
        const CFileInfo info = MakeFileInfo(strFolder, data, 0);
        // The file that made OnFile answer false is still recorded and counted before the stop is
        // tested.
        if (!OnFile(info.m_strPath))
            m_bStopRequested = true;
        AddFileInfo(info, nSortOrder);
        ++nCount;
        return !IsStopped(pStop);
    });
    return nCount;
}

// Collects folders only, judged by name against strMask; pCounter, when given, is raised with
// InterlockedIncrement once per record and is shared by every level of the recursion.
int CKoLUAFileInfoArray::FindFolders(const CString& strFolder, const CString& strMask, bool bRecurse,
                                     int nSortOrder, FileSearchStopFlag pStop, volatile long* pCounter)
{
    m_bStopRequested = false;
    const CString strBase = SearchFolder(strFolder);
    return strBase.IsEmpty() ? 0 : FindFoldersIn(strBase, strMask, bRecurse, nSortOrder, pStop, pCounter);
}

int CKoLUAFileInfoArray::FindFoldersIn(const CString& strFolder, const CString& strMask, bool bRecurse,
                                       int nSortOrder, FileSearchStopFlag pStop, volatile long* pCounter)
{
    int nCount = 0;
    // One pass over "*": the mask is tested by MatchFolderName rather than by the search, so a
    // folder that fails it is still entered; with mask "src", "lib" is walked and "lib\src" is
    // found.
    ForEachEntry(strFolder + "*", [&](const WIN32_FIND_DATAA& data) {
        if (!IsFolderEntry(data))
            return true;
        if (!m_bNoPump)
            PumpWaitingMessages();
        const CFileInfo info = MakeFileInfo(strFolder, data, 0);
        const bool bGoOn = OnFolder(info.m_strPath);
        if (MatchFolderName(data.cFileName, strMask)) {
            AddFileInfo(info, nSortOrder);
            ++nCount;
            if (pCounter != nullptr)
                ::InterlockedIncrement(pCounter);
        }
        if (!bGoOn)
            m_bStopRequested = true;
        else if (bRecurse && IsFolderToEnter(data))
            nCount += FindFoldersIn(info.m_strPath + "\\", strMask, true, nSortOrder, pStop, pCounter);
        return !IsStopped(pStop);
    });
    return nCount;
}
