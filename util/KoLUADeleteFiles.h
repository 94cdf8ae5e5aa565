// The delete engine: one file or the files matching a wildcard mask (optionally through
// subfolders), then the subfolders that became empty. It checks its path first, reports each step
// through a status hook and each item through a progress hook that can cancel, and keeps the
// list of the files it could not delete.
#pragma once

#include <cstdint>

#include "platform/classlib/text.h"
#include "util/FileInfo.h"

class CKoLUADeleteFiles {
public:
    // Results of Run.
    enum {
        kDeleteOk = 0,
        kDeleteInvalidSource = 1,
        kDeleteFailed = 2,
    };

    CKoLUADeleteFiles() = default;
    virtual ~CKoLUADeleteFiles() = default;

    // Every status text of the run; the default does nothing.
    virtual void OnStatusText(const char* pszText);
    // Before each item: its path shortened to the abbreviated-path length, the items handled
    // counting this one, and the items found. Nonzero goes on, 0 cancels. The default goes on.
    virtual int OnProgress(const char* pszShortPath, std::int64_t nDone, std::int64_t nTotal);

    // Performs the job once and returns one of the results above. The source is checked as given,
    // then made absolute once (a drive-relative "R:*.txt" names the files of drive R:'s current
    // folder) and checked again; the run searches and deletes only below that full path, which it
    // leaves in m_strSource. Only its last part can be a name mask (FindNameMask). The search
    // never goes into a link; a link found in the tree is removed as the link itself.
    int Run();

    static CString AbbreviatePath(const char* pszPath, int nMaxLength);
    // The reason the path is refused, or null when it passes.
    static const char* CheckSource(const CString& strSource);

    CString m_strSource;
    BOOL m_bRecurse = FALSE;
    BOOL m_bContinueOnError = FALSE;
    BOOL m_bIncludeHiddenSystem = TRUE;
    BOOL m_bRemoveEmptiedFolders = TRUE;
    FileSearchStopFlag m_pStop = nullptr;
    int m_nAbbreviateLength = 50;
    // The files that could not be deleted, joined by ",".
    CString m_strErrorPaths;
    CFileInfoArray m_items;
    std::int32_t m_nItemsTotal = 0;
    std::int32_t m_nItemsDone = 0;
    // Waiting messages are let through between items while set.
    BOOL m_bPumpMessages = TRUE;

private:
    void BuildItemList();
    // The file pass: false when any file failed; bGoOn is cleared when the run ends early.
    bool DeleteFiles(bool& bGoOn);
    // The folder pass: false when the progress hook cancelled.
    bool RemoveFolders();
    bool ReportItem(const CString& strPath);
    bool StopRequested() const { return m_pStop != nullptr && *m_pStop != 0; }
    void AddErrorPath(const CString& strPath);
};
