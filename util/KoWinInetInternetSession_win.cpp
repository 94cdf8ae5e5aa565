// The session of one transfer attempt and its status notifications.
#include "util/KoWinInetInternetSession_win.h"

#include "util/KoWinInetFunctions.h"

CKoWinInetInternetSession::CKoWinInetInternetSession(LPCSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType,
                                                     LPCSTR pstrProxyName)
    : CInternetSession(pstrAgent, dwContext, dwAccessType, pstrProxyName, nullptr, 0)
{
    // Enabled here so that notifications arrive from the first request on. The destructor disables
    // it before the base session is torn down.
    EnableStatusCallback(TRUE);
}

CKoWinInetInternetSession::~CKoWinInetInternetSession()
{
    EnableStatusCallback(FALSE);
}

void CKoWinInetInternetSession::OnStatusCallback(DWORD_PTR dwContext, DWORD dwInternetStatus,
                                                 LPVOID /*lpvStatusInformation*/,
                                                 DWORD /*dwStatusInformationLength*/)
{
    // Notifications can come before an owner is set; without one there is nowhere to report to,
    // and the abort flag is left as it is.
    if (m_pOwner == nullptr)
        return;
    const char* pszText = CKoWinInetFunctions::StatusNotificationText(dwInternetStatus, dwContext);
    if (pszText == nullptr)
        return;
    // Either a false return from the owner's progress or the owner's cancel flag raises the abort
    // flag; nothing here clears it once it is set.
    if (!m_pOwner->OnProgress(0, 0, 0.0, 0, CString(), CString(pszText)))
        m_bAbort = TRUE;
    if (m_pOwner->m_bCancelled)
        m_bAbort = TRUE;
}
