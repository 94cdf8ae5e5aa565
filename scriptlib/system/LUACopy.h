// The copy and move job of File.Copy and File.Move with its progress reported to the script: to
// its callback function (the last argument), or to the status dialog while that shows. A stop by
// either ends the whole job: no later file is tried.
#pragma once

#include "scriptlib/system/LUAProgress.h"
#include "util/KoLUACopyFiles.h"

struct lua_State;

class CLUACopy : public CKoLUACopyFiles {
public:
    CLUACopy(lua_State* L, bool bHasCallback) : m_bHasCallback(bHasCallback), m_progress(L) { m_pStop = &m_nStopped; }

    int OnProgress(const char* pszSource, const char* pszDestination, std::uint64_t nDoneAll,
                   std::uint64_t nTotal, std::uint64_t nDoneFile, std::uint64_t nFileSize) override;
    // 0, or 1027, 1028 or 1029 when the hook stopped the job.
    int GetCallbackStatus() const { return m_progress.GetStatus(); }

private:
    bool m_bHasCallback;
    CLUAProgress m_progress;
    volatile long m_nStopped = 0;
};
