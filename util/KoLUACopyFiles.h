// The copy and move engine: one file or the files matching a wildcard mask (optionally through
// subfolders) into a folder or onto one file name, with path checks, overwrite and hidden-file
// rules, byte-exact progress through overridable hooks and the list of files that failed.
//
// No file the user had is lost on any path: each file is written under a temporary name beside
// its target and renamed onto the target only when its data is complete, so a cancelled or failed
// copy leaves an existing target as it was; a move deletes its source only after the target has
// been checked to hold all the source's bytes; a file is never copied onto itself.
#pragma once

#include <cstdint>

#include "platform/classlib/text.h"
#include "util/FileInfo.h"

class CKoLUACopyFiles {
public:
    // Results of Run.
    enum {
        kCopyOk = 0,
        kCopyInvalidSource = 1,
        kCopyInvalidDestination = 2,
        kCopyNoSourceFile = 3,
        kCopyNoDestinationFolder = 4,
        kCopyFailed = 5,
    };

    CKoLUACopyFiles() = default;
    virtual ~CKoLUACopyFiles() = default;

    // Every status text of the run; the default does nothing.
    virtual void OnStatusText(const char* pszText);
    // After every piece read: nonzero goes on, 0 cancels (the file then fails). The default goes on.
    virtual int OnProgress(const char* pszSource, const char* pszDestination,
                           std::uint64_t nDoneAll, std::uint64_t nTotal, std::uint64_t nDoneFile,
                           std::uint64_t nFileSize);

    // Performs the whole job once and returns one of the results above. The source is checked as
    // given, made absolute once (a drive-relative "R:*.txt" names the files of drive R:'s current
    // folder) and checked again; a destination with a drive or server is made absolute too ("R:"
    // is drive R:'s current folder, for the analysis and every file written). The run leaves the
    // full paths in m_strSource and m_strDestination. Only the source's last part can be a name
    // mask (FindNameMask), and the search never goes into a link.
    int Run();

    // The path shortening every file display uses.
    static CString AbbreviatePath(const char* pszPath, int nMaxLength);

    // The checks of the two paths: the reason of a refusal, or null when the path passes.
    static const char* CheckSource(const CString& strSource);
    static const char* CheckDestination(const CString& strDestination, const CString& strSource,
                                        bool bDestinationIsFile);

    CString m_strSource;
    CString m_strDestination;
    BOOL m_bRecurse = FALSE;
    BOOL m_bOverwrite = FALSE;
    BOOL m_bMove = FALSE;
    BOOL m_bContinueOnError = FALSE;
    BOOL m_bIncludeHiddenSystem = TRUE;
    int m_nAbbreviateLength = 50;
    // Set from outside (a message handler) to end the run; the file being copied then fails.
    FileSearchStopFlag m_pStop = nullptr;
    // The paths that failed, joined by ",".
    CString m_strErrorPaths;
    CFileInfoArray m_files;
    BOOL m_bDestinationIsFile = FALSE;
    // Bytes in all, done in all, done of the current file, size of the current file.
    std::uint64_t m_nTotalBytes = 0;
    std::uint64_t m_nDoneBytes = 0;
    std::uint64_t m_nFileDoneBytes = 0;
    std::uint64_t m_nFileSize = 0;

private:
    bool AnalyseDestination();
    bool BuildFileList();
    int CopyOntoFile();
    int CopyIntoFolder();
    bool CopyOneFile(const CString& strSource, const CString& strTarget, std::uint64_t nSize);
    // Writes the data under a temporary name beside the target and renames it onto the target
    // (whose attributes are given when it exists) once complete.
    bool CopyData(const CString& strSource, const CString& strTarget, DWORD dwSourceAttributes,
                  DWORD dwOldTargetAttributes);
    bool StopRequested() const { return m_pStop != nullptr && *m_pStop != 0; }
    void AddErrorPath(const CString& strPath);
    void DropFromTotal(std::uint64_t nBytes);
};
