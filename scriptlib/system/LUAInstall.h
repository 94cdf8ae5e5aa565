// The install job of File.Install: its copy progress goes to the script's progress callback (or
// the status dialog while that shows) and the question whether to replace an existing file to
// the script's overwrite callback.
#pragma once

#include "scriptlib/system/LUAProgress.h"
#include "util/KoInstallFile.h"

struct lua_State;

class CLUAInstall : public CKoInstallFile {
public:
    // nProgressIndex: the progress callback's stack index (-1 the last argument, -2 the one
    // before). Without an interpreter state both hooks go on at once.
    CLUAInstall(lua_State* L, bool bHasProgressCallback, bool bHasOverwriteCallback, int nProgressIndex)
        : m_bHasProgressCallback(bHasProgressCallback),
          m_bHasOverwriteCallback(bHasOverwriteCallback),
          m_nProgressIndex(nProgressIndex),
          m_progress(L)
    {
    }

    int OnProgress(const char* pszSource, const char* pszDestination, std::uint64_t nDone,
                   std::uint64_t nTotal) override;
    // Without an overwrite callback: replace.
    int OnAskOverwrite(const char* pszSource, const char* pszDestination) override;

private:
    bool m_bHasProgressCallback;
    bool m_bHasOverwriteCallback;
    int m_nProgressIndex;
    CLUAProgress m_progress;
};
