// File records and the searches that fill them: CFileInfo (one file or folder found on disk),
// CFileInfoArray (the engines' sorted search), CKoLUAFileInfoArray (the scripts' search with a hook
// per folder and file), the file status of one path, file times as 64-bit time values, the folder
// name wildcard matcher and the path shortening of every status display.
//
// The portable part (records, sorted insert, matcher, shortening, time arithmetic) builds
// everywhere; the searches and the status read the Windows file system (FileInfo_win.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/classlib/text.h"
#include "platform/classlib/types.h"

// Sort orders of the sorted insert; any other value appends.
enum EFileSortOrder : int {
    kFileSortNone = 0,
    kFileSortSizeAscending = 2,
    kFileSortSizeDescending = 3,
    kFileSortNameAscending = 4,
    kFileSortNameDescending = 5,
};

inline constexpr uint32_t kNoFileAttributes = 0xFFFFFFFFu;

// A file time (100-nanosecond ticks since 1601-01-01 UTC) as a time value (seconds since
// 1970-01-01 UTC; negative before 1970). Years before 1900 become the same date and time of day in
// 1900; there is no upper clamp (64-bit times).
int64_t FileTimeToTime(uint64_t nFileTime);
// The inverse, for a time value of 1601 or later.
uint64_t TimeToFileTime(int64_t tTime);

class CFileInfo {
public:
    int32_t m_nUserValue = 0;
    CString m_strPath;  // full path
    uint32_t m_dwAttributes = kNoFileAttributes;
    uint64_t m_nSize = 0;
    int64_t m_tCreation = 0;  // time values (FileTimeToTime)
    int64_t m_tLastAccess = 0;
    int64_t m_tLastWrite = 0;

    const CString& GetFilePath() const { return m_strPath; }
    bool IsDirectory() const { return m_dwAttributes != kNoFileAttributes && (m_dwAttributes & 0x10u) != 0; }
    // The file name without folder and extension (at most 255 characters).
    CString GetFileTitle() const;
    // Windows: the first match of the path; when found, the record is filled (path = folder of
    // the path's full path + found name) and the result is true; otherwise the record stays as it
    // was.
    bool CreateFromPath(const char* pszPath, int32_t nUserValue);
};

// Where the sorted insert puts a record: before the first record whose key is not on the record's
// side of the order (equal keys go first); the end for an unsorted order.
size_t FindSortedInsertPos(const std::vector<CFileInfo>& records, const CFileInfo& info, int nSortOrder);

// The folder name matcher: "*" any run, "?" one character, "[a-z...]" one character of the set
// (ranges by hyphen); everything without regard to case; the whole name must be used up.
bool MatchFolderName(const char* pszName, const char* pszMask);

// What GetFileStatus reads of one path.
struct CKoFileStatus {
    int64_t m_tCreation = 0;
    int64_t m_tLastWrite = 0;
    int64_t m_tLastAccess = 0;
    uint64_t m_nSize = 0;
    uint8_t m_nAttributes = 0;  // the low seven attribute bits
    CString m_strPath;
};

// Windows: true and the status filled when the path exists; a bare drive or server share gives
// the values of the first entry in its root. False clears the status's path.
bool GetFileStatus(const char* pszPath, CKoFileStatus& status);

// Windows: true when the path is a link: a junction, a symbolic link or another reparse point.
// No search goes into one (not even when it is the folder given): its contents belong to another
// tree, and a link back up would never end.
bool IsLinkPath(const char* pszPath);

// A stop flag the caller may set from a message handler while a search runs.
using FileSearchStopFlag = const volatile long*;

class CFileInfoArray {
public:
    virtual ~CFileInfoArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_records.size()); }
    // Out of range: an empty record.
    const CFileInfo& GetAt(INT_PTR nIndex) const;
    const CFileInfo& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    void RemoveAll() { m_records.clear(); }

    // Messages are pumped during a search unless this is set.
    void SetNoPump(bool bNoPump) { m_bNoPump = bNoPump; }

    // Inserts a copy of the record at its sorted place; its index.
    virtual INT_PTR AddFileInfo(const CFileInfo& info, int nSortOrder);
    // Windows: the record of one path (an empty record when the path is not found); its index.
    INT_PTR AddFile(const char* pszPath, int nSortOrder);
    // Windows: the folder's subfolders (recursing when asked, but never into a link; their
    // records with bFolderRecords), then its files matching the mask. The folder is resolved to its full path first (nothing is
    // found when it cannot be). The number of records added.
    int SearchDirectory(const CString& strFolder, const CString& strMask, bool bRecurse, int nSortOrder,
                        bool bFolderRecords, FileSearchStopFlag pStop);

    // Keeps the drive or server head and the file name and drops folders from the middle behind
    // "\...\" until the path has at most nMax characters. May stay longer when the name is long.
    static CString AbbreviatePath(const CString& strPath, int nMax);

private:
    // The search below a full folder path that ends in "\".
    int SearchDirectoryIn(const CString& strBase, const CString& strMask, bool bRecurse, int nSortOrder,
                          bool bFolderRecords, FileSearchStopFlag pStop);

    std::vector<CFileInfo> m_records;
    bool m_bNoPump = false;
};

class CKoLUAFileInfoArray {
public:
    virtual ~CKoLUAFileInfoArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_records.size()); }
    const CFileInfo& GetAt(INT_PTR nIndex) const;
    const CFileInfo& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }

    void SetNoPump(bool bNoPump) { m_bNoPump = bNoPump; }
    // Set when a hook answered false: the search ends.
    bool IsStopRequested() const { return m_bStopRequested; }

    // Hooks, given full paths: true goes on, false stops the whole search.
    virtual bool OnFolder(const CString& strPath);
    virtual bool OnFile(const CString& strPath);
    virtual INT_PTR AddFileInfo(const CFileInfo& info, int nSortOrder);

    // Windows: depth first over the folder ("...\"): each subfolder goes to OnFolder, is
    // recorded with bFolderRecords and searched with bRecurse (a link is not); then each file
    // matching the mask goes to OnFile and is recorded. A false hook answer still records its
    // entry, then ends the search. Like every search here it walks the folder's full path and records full paths. The
    // number of records added.
    int FindFiles(const CString& strFolder, const CString& strMask, bool bRecurse, int nSortOrder,
                  bool bFolderRecords, FileSearchStopFlag pStop);
    // Windows: each subfolder goes to OnFolder; those whose name matches the mask
    // (MatchFolderName) are recorded (the shared counter incremented when given); with bRecurse
    // every subfolder but a link is searched too. A false hook answer ends the search after that
    // folder.
    int FindFolders(const CString& strFolder, const CString& strMask, bool bRecurse, int nSortOrder,
                    FileSearchStopFlag pStop, volatile long* pCounter);

    // As CFileInfoArray::AbbreviatePath, but a head + "\...\" + name result is cut to nMax.
    static CString AbbreviatePath(const CString& strPath, int nMax);

private:
    int FindFilesIn(const CString& strFolder, const CString& strMask, bool bRecurse, int nSortOrder,
                    bool bFolderRecords, FileSearchStopFlag pStop);
    int FindFoldersIn(const CString& strFolder, const CString& strMask, bool bRecurse, int nSortOrder,
                      FileSearchStopFlag pStop, volatile long* pCounter);
    bool IsStopped(FileSearchStopFlag pStop) const { return m_bStopRequested || (pStop != nullptr && *pStop != 0); }

    std::vector<CFileInfo> m_records;
    bool m_bNoPump = false;
    bool m_bStopRequested = false;
};
