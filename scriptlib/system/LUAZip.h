// The zip jobs of Zip.Add and Zip.Extract with their progress reported to the script: to its
// callback function, or to the status dialog while that shows.
#pragma once

#include "scriptlib/system/LUAProgress.h"
#include "util/KoLUAZipJobs.h"

struct lua_State;

// Zip.Add: the callback is always the sixth argument.
class CLUAZip : public CKoLUAZipFiles {
public:
    CLUAZip(lua_State* L, bool bHasCallback);

    int OnProgress(LPCTSTR lpszItem, int nPercent, int nSelector) override;
    // 0, or 1027, 1028 or 1029 when the hook stopped the job.
    int GetCallbackStatus() const { return m_progress.GetStatus(); }

private:
    bool m_bHasCallback;
    CLUAProgress m_progress;
};

// Zip.Extract: the callback is the last argument passed.
class CLUAUnZip : public CKoLUAUnzipFiles {
public:
    CLUAUnZip(lua_State* L, bool bHasCallback);

    int OnProgress(LPCTSTR lpszItem, int nPercent, int nSelector) override;
    int GetCallbackStatus() const { return m_progress.GetStatus(); }

private:
    bool m_bHasCallback;
    CLUAProgress m_progress;
};
