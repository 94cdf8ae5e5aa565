// The class library's internet classes: exceptions, sessions and connections.
#include "platform/classlib/internet.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Sessions whose status callback is enabled, on this thread; the newest gets the notifications
// (sessions are synchronous, so a notification belongs to the call in progress).
thread_local std::vector<CInternetSession*> t_callbackSessions;

// Builds the text each CInternetException carries: only the number, e.g. error 12007 gives
// "Internet error 12007".
CString InternetErrorMessage(DWORD dwError)
{
    CString strMessage;
    strMessage.Format("Internet error %lu", static_cast<unsigned long>(dwError));
    return strMessage;
}

}  // namespace

CInternetException::CInternetException(DWORD dwError, DWORD_PTR dwContext)
    : CException(InternetErrorMessage(dwError)), m_dwError(dwError), m_dwContext(dwContext)
{
}

void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError)
{
    // A dwError of 0 takes the thread's last error, so this must run right after the failing
    // WinINet call, before anything else can change it.
    throw CInternetException(dwError != 0 ? dwError : ::GetLastError(), dwContext);
}

CInternetSession::CInternetSession(LPCSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType, LPCSTR pstrProxyName,
                                   LPCSTR pstrProxyBypass, DWORD dwFlags)
    : m_dwContext(dwContext)
{
    // A failure throws from the constructor, so there is no object left to close.
    m_hSession = ::InternetOpenA(pstrAgent, dwAccessType, pstrProxyName, pstrProxyBypass, dwFlags);
    if (m_hSession == nullptr)
        AfxThrowInternetException(dwContext);
}

CInternetSession::~CInternetSession()
{
    Close();
}

void CInternetSession::Close()
{
    // Unregisters the callback first, while the handle is still open.
    EnableStatusCallback(FALSE);
    if (m_hSession != nullptr) {
        ::InternetCloseHandle(m_hSession);
        m_hSession = nullptr;
    }
}

BOOL CInternetSession::EnableStatusCallback(BOOL bEnable)
{
    auto& sessions = t_callbackSessions;
    // Removing this session first keeps each session at most once in the list, whatever the order
    // of enable and disable calls.
    sessions.erase(std::remove(sessions.begin(), sessions.end(), this), sessions.end());
    // With the handle closed, disabling succeeds and enabling fails.
    if (m_hSession == nullptr)
        return !bEnable;
    const INTERNET_STATUS_CALLBACK callback = bEnable ? &CInternetSession::StatusCallback : nullptr;
    // When the callback was never set, disabling needs no system call.
    if (bEnable || m_bCallbackEnabled) {
        if (::InternetSetStatusCallbackA(m_hSession, callback) == INTERNET_INVALID_STATUS_CALLBACK)
            return FALSE;
    }
    m_bCallbackEnabled = bEnable;
    // Pushed to the back, so the session enabled last receives the notifications.
    if (bEnable)
        sessions.push_back(this);
    return TRUE;
}

void CInternetSession::OnStatusCallback(DWORD_PTR /*dwContext*/, DWORD /*dwInternetStatus*/,
                                        LPVOID /*lpvStatusInformation*/, DWORD /*dwStatusInformationLength*/)
{
}

void CALLBACK CInternetSession::StatusCallback(HINTERNET /*hInternet*/, DWORD_PTR dwContext, DWORD dwInternetStatus,
                                               LPVOID lpvStatusInformation, DWORD dwStatusInformationLength)
{
    // Notifications on a thread with no enabled session are dropped.
    if (t_callbackSessions.empty())
        return;
    // A C++ exception must not cross back into the system's code.
    try {
        t_callbackSessions.back()->OnStatusCallback(dwContext, dwInternetStatus, lpvStatusInformation,
                                                    dwStatusInformationLength);
    } catch (...) {
    }
}

BOOL CInternetSession::SetOption(DWORD dwOption, DWORD dwValue)
{
    // Only DWORD-sized options; the value is passed by address with its size.
    return ::InternetSetOptionA(m_hSession, dwOption, &dwValue, sizeof(dwValue));
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCSTR pstrServer, INTERNET_PORT nPort, LPCSTR pstrUserName,
                                                     LPCSTR pstrPassword)
{
    // The session's context goes with the connection and is reported in its handle's
    // notifications.
    HINTERNET hConnection = ::InternetConnectA(m_hSession, pstrServer, nPort, pstrUserName, pstrPassword,
                                               INTERNET_SERVICE_HTTP, 0, m_dwContext);
    if (hConnection == nullptr)
        AfxThrowInternetException(m_dwContext);
    return new CHttpConnection(this, hConnection, m_dwContext);
}

CFtpConnection* CInternetSession::GetFtpConnection(LPCSTR pstrServer, LPCSTR pstrUserName, LPCSTR pstrPassword,
                                                   INTERNET_PORT nPort, BOOL bPassive)
{
    HINTERNET hConnection = ::InternetConnectA(m_hSession, pstrServer, nPort, pstrUserName, pstrPassword,
                                               INTERNET_SERVICE_FTP, bPassive ? INTERNET_FLAG_PASSIVE : 0, m_dwContext);
    if (hConnection == nullptr)
        AfxThrowInternetException(m_dwContext);
    return new CFtpConnection(this, hConnection, m_dwContext);
}

CInternetConnection::CInternetConnection(CInternetSession* pSession, HINTERNET hConnection, DWORD_PTR dwContext)
    : m_pSession(pSession), m_hConnection(hConnection), m_dwContext(dwContext)
{
}

CInternetConnection::~CInternetConnection()
{
    // Names this class's Close explicitly, since a derived override can no longer be reached from
    // the destructor.
    CInternetConnection::Close();
}

void CInternetConnection::Close()
{
    if (m_hConnection != nullptr) {
        ::InternetCloseHandle(m_hConnection);
        m_hConnection = nullptr;
    }
}

CHttpFile* CHttpConnection::OpenRequest(int nVerb, LPCSTR pstrObjectName, LPCSTR pstrReferer, DWORD_PTR dwContext,
                                        LPCSTR* ppstrAcceptTypes, LPCSTR pstrVersion, DWORD dwFlags)
{
    // Any verb other than HTTP_VERB_POST sends GET.
    const char* pszVerb = nVerb == HTTP_VERB_POST ? "POST" : "GET";
    // *this converts to the connection handle.
    HINTERNET hRequest = ::HttpOpenRequestA(*this, pszVerb, pstrObjectName, pstrVersion, pstrReferer,
                                            ppstrAcceptTypes, dwFlags, dwContext);
    if (hRequest == nullptr)
        AfxThrowInternetException(dwContext);
    return new CHttpFile(hRequest, dwContext);
}

BOOL CFtpConnection::GetCurrentDirectory(CString& strDirName) const
{
    // One byte more than MAX_PATH and zero-filled, so the text ends with a zero even when the
    // system fills MAX_PATH characters.
    char szDir[MAX_PATH + 1] = {};
    // Goes in as the buffer size and comes back as the length of the name.
    DWORD dwLength = sizeof(szDir);
    if (!::FtpGetCurrentDirectoryA(*this, szDir, &dwLength))
        return FALSE;
    // Some systems count the terminating zero in the length they report.
    strDirName = CString(szDir, static_cast<int>(strnlen(szDir, std::min<DWORD>(dwLength, MAX_PATH))));
    return TRUE;
}

BOOL CFtpConnection::SetCurrentDirectory(LPCSTR pstrDirName)
{
    return ::FtpSetCurrentDirectoryA(*this, pstrDirName);
}

BOOL CFtpConnection::CreateDirectory(LPCSTR pstrDirName)
{
    return ::FtpCreateDirectoryA(*this, pstrDirName);
}

CInternetFile* CFtpConnection::OpenFile(LPCSTR pstrFileName, DWORD dwAccess, DWORD dwFlags, DWORD_PTR dwContext)
{
    // The file takes the call's context rather than the connection's.
    HINTERNET hFile = ::FtpOpenFileA(*this, pstrFileName, dwAccess, dwFlags, dwContext);
    if (hFile == nullptr)
        AfxThrowInternetException(dwContext);
    return new CInternetFile(hFile, dwContext);
}
