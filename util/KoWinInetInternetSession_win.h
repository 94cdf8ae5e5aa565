// The session of one transfer attempt: passes the system's status notifications to the transfer
// object's progress as texts, and raises its abort flag when the object wants to stop. The flag
// does not interrupt the system's call in progress; the operations look at it after each step.
// Windows build only.
#pragma once

#include "platform/classlib/internet.h"

class CKoWinInetFunctions;

class CKoWinInetInternetSession : public CInternetSession {
public:
    // Opens the session (throws CInternetException) and enables its status callback.
    CKoWinInetInternetSession(LPCSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType, LPCSTR pstrProxyName);
    ~CKoWinInetInternetSession() override;

    void OnStatusCallback(DWORD_PTR dwContext, DWORD dwInternetStatus, LPVOID lpvStatusInformation,
                          DWORD dwStatusInformationLength) override;

    CKoWinInetFunctions* m_pOwner = nullptr;
    BOOL m_bAbort = FALSE;
};
