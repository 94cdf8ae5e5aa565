// Restarting Windows: the order of the steps (everywhere) over the system's steps, which the
// Windows class makes real. A request that fails is offered again to the user until it succeeds
// or the user gives up.
#pragma once

#include "platform/classlib/text.h"

class CKoSystemRestart {
public:
    virtual ~CKoSystemRestart() = default;

    enum Result { kRequested = 0, kGivenUp = 1, kNoVersion = 2 };

    // Queries the version (kNoVersion when that fails); on NT enables the shutdown privilege; then
    // requests the restart until it succeeds (kRequested) or the user declines a retry (kGivenUp).
    Result Restart();

protected:
    // The platform (1 the 9x family, 2 NT); false when the version query fails.
    virtual bool QueryPlatform(int& nPlatform) = 0;
    // Enables the shutdown privilege in the process token; failures are not reported.
    virtual void EnableShutdownPrivilege() = 0;
    // Asks the system to restart; false when it refuses.
    virtual bool RequestRestart() = 0;
    // Asks the user whether to try again after a refused request.
    virtual bool AskRetry() = 0;
};

#ifdef _WIN32
struct HWND__;

// The restart on this machine. The retry question is a Retry/Cancel box with the given text and
// caption, owned by the given window.
class CKoWindowsRestart : public CKoSystemRestart {
public:
    CKoWindowsRestart(HWND__* hOwner, const CString& strText, const CString& strCaption)
        : m_hOwner(hOwner), m_strText(strText), m_strCaption(strCaption) {}

protected:
    bool QueryPlatform(int& nPlatform) override;
    void EnableShutdownPrivilege() override;
    bool RequestRestart() override;
    bool AskRetry() override;

private:
    HWND__* m_hOwner;
    CString m_strText;
    CString m_strCaption;
};
#endif
