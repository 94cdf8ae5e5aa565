// The delete jobs of File.Delete and Folder.DeleteTree with their progress reported to the
// script: to its callback function (the last argument), or to the status dialog while that shows.
#pragma once

#include "scriptlib/system/LUAProgress.h"
#include "util/KoLUADeleteFiles.h"

struct lua_State;

// File.Delete: the status dialog's message is the path shortened to 55 characters.
class CLUADelete : public CKoLUADeleteFiles {
public:
    CLUADelete(lua_State* L, bool bHasCallback) : m_bHasCallback(bHasCallback), m_progress(L) {}

    int OnProgress(const char* pszShortPath, std::int64_t nDone, std::int64_t nTotal) override;
    // 0, or 1027, 1028 or 1029 when the hook stopped the job.
    int GetCallbackStatus() const { return m_progress.GetStatus(); }

private:
    bool m_bHasCallback;
    CLUAProgress m_progress;
};

// The status of a finished delete job: the hook's stop (1027, 1028 or 1029), 1019 for a source the
// engine refused, 1024 when something could not be deleted; else 0.
int DeleteJobStatus(int nCallbackStatus, int nResult);

// Folder.DeleteTree: the status dialog's message is the path as the engine gives it.
class CLUAFolderDelete : public CKoLUADeleteFiles {
public:
    CLUAFolderDelete(lua_State* L, bool bHasCallback) : m_bHasCallback(bHasCallback), m_progress(L) {}

    int OnProgress(const char* pszShortPath, std::int64_t nDone, std::int64_t nTotal) override;
    int GetCallbackStatus() const { return m_progress.GetStatus(); }

private:
    bool m_bHasCallback;
    CLUAProgress m_progress;
};
