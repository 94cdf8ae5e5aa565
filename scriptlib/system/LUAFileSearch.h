// The search jobs of File.Find and Folder.Find: each reports the folders and files found to the
// script's callbacks or, without one, the folders to the status dialog (LUAProgress.h). A false
// answer or a stop status ends the search; the records found up to then are kept.
#pragma once

#include "scriptlib/system/LUAProgress.h"
#include "util/FileInfo.h"

class CLUAFileSearch : public CKoLUAFileInfoArray {
public:
    // The flags tell whether File.Find's 5th (folder) and 6th (file) arguments are functions.
    CLUAFileSearch(lua_State* L, bool bHasFolderCallback, bool bHasFileCallback);

    // The folder callback sits before the last argument when a 6th was passed, else last; the
    // status dialog shows "MSG_SEARCHING" and the path shortened to 55 characters.
    bool OnFolder(const CString& strPath) override;
    // The file callback is the last argument; the status dialog is never driven from here.
    bool OnFile(const CString& strPath) override;

private:
    CLUAProgress m_progress;
    bool m_bHasFolderCallback;
    bool m_bHasFileCallback;
    int m_nFolderCallbackIndex;
};

class CLUAFolderSearch : public CKoLUAFileInfoArray {
public:
    // The flag tells whether Folder.Find's 4th argument (its last) is a function.
    CLUAFolderSearch(lua_State* L, bool bHasCallback);

    // The callback and the status dialog's message get the path shortened to 47 characters.
    bool OnFolder(const CString& strPath) override;

private:
    CLUAProgress m_progress;
    bool m_bHasCallback;
};

// True when the calling script is a page's "On Preload" script: the text after the first "->" of
// its location, blanks removed, is exactly "On Preload". Searches from there pump no messages.
bool IsCalledFromPreload(lua_State* L);
