// The HTTP and HTTPS operations over the system's internet API: the road over the attempt list,
// one request with its logins, certificate rules and redirects, and each operation's work on the
// answer.
#include <windows.h>
#include <wininet.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>

#include "platform/classlib/internet.h"
#include "platform/classlib/parseurl.h"
#include "platform/classlib/winapp.h"
#include "util/KoWinInetFunctions.h"
#include "util/KoWinInetInternetSession_win.h"
#include "util/KoWinInetRelaxedConnections_win.h"

namespace {

using T = CKoWinInetFunctions;

constexpr const char* kFormHeader = "Content-Type: application/x-www-form-urlencoded";
constexpr const char* kAcceptTypes[] = {"*/*", nullptr};
constexpr DWORD_PTR kRequestContext = 2;
constexpr int kMaxSends = 10;
constexpr int kMaxRedirects = 10;
// Every request is fresh, and redirects are followed here, so that none goes from HTTPS to HTTP.
constexpr DWORD kPlainFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_CACHE_WRITE |
                              INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_AUTO_REDIRECT;
constexpr DWORD kSecureFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_SECURE |
                               INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_AUTO_REDIRECT;
// What the script's opt-in relaxes: certificates for another host, out of date or from an unknown
// authority, and the revocation check.
constexpr DWORD kRelaxedRequestFlags = INTERNET_FLAG_IGNORE_CERT_CN_INVALID | INTERNET_FLAG_IGNORE_CERT_DATE_INVALID;
constexpr DWORD kRelaxedSecurityFlags = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_REVOCATION |
                                        SECURITY_FLAG_IGNORE_CERT_CN_INVALID | SECURITY_FLAG_IGNORE_CERT_DATE_INVALID;
constexpr DWORD kDialogFlags = FLAGS_ERROR_UI_FILTER_FOR_ERRORS | FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS |
                               FLAGS_ERROR_UI_FLAGS_GENERATE_DATA;

// How one operation asks: its verb and body, its session context, whether the system's login
// dialog may be shown, and whether the attempt starts with the "Initializing..." report.
struct RequestPlan {
    int nVerb = CHttpConnection::HTTP_VERB_GET;
    CString strBody;
    DWORD_PTR dwContext = T::contextDownload;
    bool bDialogs = true;
    bool bReportInitializing = true;
};

// The operation's work on a request answered with 200; its result code.
using RequestWork = std::function<int(CHttpFile&)>;

// The URL with its scheme; a secure operation asks a plain "http://" address over HTTPS.
CString OperationURL(const CString& strURL, BOOL bSecure)
{
    CString strWithScheme = T::AddScheme(strURL, bSecure);
    if (bSecure && strWithScheme.Left(7).CompareNoCase("http://") == 0)
        strWithScheme = "https://" + strWithScheme.Mid(7);
    return strWithScheme;
}

bool IsRedirect(int nStatus)
{
    return nStatus == 301 || nStatus == 302 || nStatus == 303 || nStatus == 307 || nStatus == 308;
}

// The object path after its last "/".
CString FileNameOf(const CString& strObject)
{
    return strObject.Mid(strObject.ReverseFind('/') + 1);
}

// The answer's Location header; empty without one.
CString QueryLocation(const CHttpFile& request)
{
    DWORD dwLength = 0;
    request.QueryInfo(HTTP_QUERY_LOCATION, nullptr, &dwLength);
    if (dwLength == 0)
        return CString();
    CString strLocation;
    char* pszBuffer = strLocation.GetBuffer(static_cast<int>(dwLength));
    if (!request.QueryInfo(HTTP_QUERY_LOCATION, pszBuffer, &dwLength))
        dwLength = 0;
    strLocation.ReleaseBuffer(static_cast<int>(dwLength));
    return strLocation;
}

// One attempt's requests in one session: the request at the attempt's URL, each redirect it is
// given, and the operation's work on the final 200 answer.
class CHttpAttemptRun {
public:
    CHttpAttemptRun(T& transfer, const T::HTTPRequestOptions& options, CKoWinInetInternetSession& session)
        : m_transfer(transfer), m_options(options), m_session(session)
    {
    }

    int Run(CString strURL, WORD nPort, RequestPlan plan, const RequestWork& work);

private:
    CHttpConnection* OpenHTTPConnection(const CString& strServer, WORD nPort, int& nResult);
    // bRelaxed: a secure request with the script's opt-in, whose certificate checks are relaxed.
    CHttpFile* OpenHTTPRequest(CHttpConnection& connection, const CString& strObject, bool bSecure, bool bRelaxed,
                               const RequestPlan& plan, int& nResult);
    // bVerifying: a secure request without the opt-in, which must never be sent over a connection
    // that a relaxed request left.
    int SendRequestWithLogin(CHttpFile& request, const RequestPlan& plan, bool bVerifying);
    // After a failed send: true when the request is to be sent again, which happens only when
    // something changed (the user answered the system's dialog).
    bool HandleSendError(DWORD dwError, CHttpFile& request, const RequestPlan& plan);
    // After a 401 or 407 answer: true when the request is to be sent again with credentials that
    // it did not carry yet; else nResult is set when setting them failed.
    bool Login(CHttpFile& request, const RequestPlan& plan, bool bProxy, int& nResult);
    int Follow(const CString& strBaseURL, const CHttpFile& request, CString& strTarget);
    DWORD Dialog(CHttpFile& request, DWORD dwError);

    T& m_transfer;
    const T::HTTPRequestOptions& m_options;
    CKoWinInetInternetSession& m_session;
    bool m_bCredentialsSent = false;
    bool m_bProxyCredentialsSent = false;
};

int CHttpAttemptRun::Run(CString strURL, WORD nPort, RequestPlan plan, const RequestWork& work)
{
    for (int nHop = 0;; ++nHop) {
        DWORD dwService = AFX_INET_SERVICE_UNK;
        CString strServer;
        CString strObject;
        WORD nURLPort = 0;
        const BOOL bParsed = AfxParseURL(strURL, dwService, strServer, strObject, nURLPort);
        if (!bParsed || (dwService != AFX_INET_SERVICE_HTTP && dwService != AFX_INET_SERVICE_HTTPS)) {
            m_transfer.m_dwErrorNumber = bParsed ? ERROR_INTERNET_UNRECOGNIZED_SCHEME : ERROR_INTERNET_INVALID_URL;
            m_transfer.m_strErrorText.Format("Could not create HTTP connection: %lu",
                                             static_cast<unsigned long>(m_transfer.m_dwErrorNumber));
            return T::resultNoConnection;
        }
        const bool bSecure = dwService == AFX_INET_SERVICE_HTTPS;
        // The caller's port holds for the first request; a redirect goes where its address says.
        if (nHop > 0 || nPort == 0)
            nPort = nURLPort;
        m_transfer.m_strServer = strServer;
        m_transfer.m_strFileName = FileNameOf(strObject);
        m_bCredentialsSent = m_bProxyCredentialsSent = false;

        int nResult = T::resultSuccess;
        const std::unique_ptr<CHttpConnection> connection(OpenHTTPConnection(strServer, nPort, nResult));
        if (nResult != T::resultSuccess || m_transfer.m_bCancelled)
            return nResult;
        // Made before the request, so that it ends after the request's handle is closed.
        const bool bRelaxed = bSecure && m_transfer.m_bIgnoreInvalidCertificate;
        const CKoWinInetRelaxedConnections::CScope relaxedConnections(bRelaxed);
        const std::unique_ptr<CHttpFile> request(
            OpenHTTPRequest(*connection, strObject, bSecure, bRelaxed, plan, nResult));
        if (nResult == T::resultSuccess && m_session.m_bAbort)
            nResult = T::resultCancelled;
        if (nResult != T::resultSuccess && IsRedirect(m_transfer.m_nHTTPStatus) && nHop < kMaxRedirects) {
            CString strBase;
            strBase.Format("%s://%s%s%s:%u%s", bSecure ? "https" : "http", strServer.Find(':') >= 0 ? "[" : "",
                           strServer.GetString(), strServer.Find(':') >= 0 ? "]" : "", static_cast<unsigned>(nPort),
                           strObject.GetString());
            const int nFollow = Follow(strBase, *request, strURL);
            if (nFollow != T::resultSuccess)
                return nFollow;
            if (!strURL.IsEmpty()) {
                // A POST answered by 303 (or by 301 or 302, as browsers do) goes on as a GET.
                if (m_transfer.m_nHTTPStatus == 303 || (m_transfer.m_nHTTPStatus <= 302 &&
                                                        plan.nVerb == CHttpConnection::HTTP_VERB_POST)) {
                    plan.nVerb = CHttpConnection::HTTP_VERB_GET;
                    plan.strBody.Empty();
                }
                continue;
            }
        }
        if (nResult == T::resultSuccess && !m_transfer.m_bCancelled && m_transfer.m_nHTTPStatus == 200)
            nResult = work(*request);
        return nResult;
    }
}

// strTarget becomes the redirect's address, empty when the answer names none; a redirect from
// HTTPS to plain HTTP is refused.
int CHttpAttemptRun::Follow(const CString& strBaseURL, const CHttpFile& request, CString& strTarget)
{
    const CString strLocation = QueryLocation(request);
    strTarget.Empty();
    if (strLocation.IsEmpty())
        return T::resultSuccess;
    const CString strNext = T::ResolveRedirect(strBaseURL, strLocation);
    if (strBaseURL.Left(8).CompareNoCase("https://") == 0 && strNext.Left(8).CompareNoCase("https://") != 0) {
        m_transfer.m_dwErrorNumber = ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR;
        m_transfer.m_strErrorText.Format("Redirect from HTTPS to HTTP refused: %s", strNext.GetString());
        return T::resultNoRequest;
    }
    m_session.OnStatusCallback(m_session.GetContext(), INTERNET_STATUS_REDIRECT, nullptr, 0);
    if (m_session.m_bAbort || m_transfer.m_bCancelled)
        return T::resultCancelled;
    strTarget = strNext;
    return T::resultSuccess;
}

CHttpConnection* CHttpAttemptRun::OpenHTTPConnection(const CString& strServer, WORD nPort, int& nResult)
{
    try {
        return m_session.GetHttpConnection(strServer, nPort);
    } catch (const CInternetException& e) {
        m_transfer.RecordInternetError(e);
        m_transfer.m_strErrorText.Format("Could not create HTTP connection: %lu",
                                         static_cast<unsigned long>(m_transfer.m_dwErrorNumber));
        nResult = T::resultNoConnection;
        return nullptr;
    }
}

CHttpFile* CHttpAttemptRun::OpenHTTPRequest(CHttpConnection& connection, const CString& strObject, bool bSecure,
                                            bool bRelaxed, const RequestPlan& plan, int& nResult)
{
    m_transfer.m_nHTTPStatus = 200;
    DWORD dwFlags = bSecure ? kSecureFlags : kPlainFlags;
    if (bRelaxed)
        dwFlags |= kRelaxedRequestFlags;
    dwFlags |= m_options.bASCII ? INTERNET_FLAG_TRANSFER_ASCII : INTERNET_FLAG_TRANSFER_BINARY;
    CHttpFile* pRequest = nullptr;
    try {
        pRequest = connection.OpenRequest(plan.nVerb, strObject, nullptr, kRequestContext,
                                          const_cast<LPCSTR*>(kAcceptTypes), nullptr, dwFlags);
    } catch (const CInternetException& e) {
        m_transfer.RecordInternetError(e);
        m_transfer.m_strErrorText.Format("Could not HTTP file: %lu",
                                         static_cast<unsigned long>(m_transfer.m_dwErrorNumber));
        nResult = T::resultNoRequest;
        return nullptr;
    }
    if (bRelaxed) {
        DWORD dwSecurity = 0;
        pRequest->QueryOption(INTERNET_OPTION_SECURITY_FLAGS, dwSecurity);
        pRequest->SetOption(INTERNET_OPTION_SECURITY_FLAGS, dwSecurity | kRelaxedSecurityFlags);
    }
    nResult = SendRequestWithLogin(*pRequest, plan, bSecure && !bRelaxed);
    return pRequest;
}

int CHttpAttemptRun::SendRequestWithLogin(CHttpFile& request, const RequestPlan& plan, bool bVerifying)
{
    int nResult = T::resultSuccess;
    bool bRetry = true;
    for (int nSend = 0; nSend < kMaxSends && bRetry; ++nSend) {
        bRetry = false;
        // Each send may connect anew, and reports between sends may run scripts.
        if (bVerifying && !CKoWinInetRelaxedConnections::BeforeVerifiedRequest()) {
            m_transfer.m_dwErrorNumber = ::GetLastError();
            m_transfer.m_strErrorText.Format("Send request failed: %lu",
                                             static_cast<unsigned long>(m_transfer.m_dwErrorNumber));
            return T::resultNoRequest;
        }
        try {
            request.SendRequest(kFormHeader, static_cast<DWORD>(std::strlen(kFormHeader)),
                                plan.strBody.IsEmpty() ? nullptr : const_cast<char*>(plan.strBody.GetString()),
                                static_cast<DWORD>(plan.strBody.GetLength()));
        } catch (const CInternetException& e) {
            m_transfer.RecordInternetError(e);
            m_transfer.m_strErrorText.Format("Send request failed: %lu",
                                             static_cast<unsigned long>(m_transfer.m_dwErrorNumber));
            nResult = T::resultNoRequest;
            bRetry = HandleSendError(e.m_dwError, request, plan);
            continue;
        }
        DWORD dwStatus = 0;
        if (!request.QueryInfoStatusCode(dwStatus)) {
            m_transfer.m_dwErrorNumber = ::GetLastError();
            return T::resultSendFailed;
        }
        m_transfer.m_nHTTPStatus = static_cast<int>(dwStatus);
        nResult = T::resultSuccess;
        if (dwStatus == HTTP_STATUS_OK) {
            m_transfer.m_dwErrorNumber = 0;
            m_transfer.m_dwServerResponseCode = 0;
            return T::resultSuccess;
        }
        if (dwStatus == HTTP_STATUS_DENIED || dwStatus == HTTP_STATUS_PROXY_AUTH_REQ)
            bRetry = Login(request, plan, dwStatus == HTTP_STATUS_PROXY_AUTH_REQ, nResult);
        if (nResult != T::resultSuccess)
            return nResult;
    }
    // The last send failed without an answer: its error is the result.
    if (nResult != T::resultSuccess)
        return nResult;
    m_transfer.m_strErrorText.Format("Incorrect HTTP status returned by server: %d", m_transfer.m_nHTTPStatus);
    return T::StatusToResult(m_transfer.m_nHTTPStatus);
}

bool CHttpAttemptRun::Login(CHttpFile& request, const RequestPlan& plan, bool bProxy, int& nResult)
{
    const CString& strUserName = bProxy ? m_options.strProxyUserName : m_options.strUserName;
    const CString& strPassword = bProxy ? m_options.strProxyPassword : m_options.strPassword;
    bool& bSent = bProxy ? m_bProxyCredentialsSent : m_bCredentialsSent;
    if (strUserName.IsEmpty() && strPassword.IsEmpty()) {
        if (!plan.bDialogs || !m_transfer.m_bAllowDialogs)
            return false;
        const DWORD dwAnswer = Dialog(request, bProxy ? ERROR_INTERNET_INCORRECT_PASSWORD : ERROR_SUCCESS);
        return dwAnswer != ERROR_SUCCESS && dwAnswer != ERROR_CANCELLED;
    }
    // Credentials the server already refused are not sent again.
    if (bSent)
        return false;
    bSent = true;
    const auto setText = [&request](DWORD dwOption, const CString& strText) {
        return strText.IsEmpty() || request.SetOption(dwOption, const_cast<char*>(strText.GetString()),
                                                      static_cast<DWORD>(strText.GetLength() + 1));
    };
    if (!setText(bProxy ? INTERNET_OPTION_PROXY_USERNAME : INTERNET_OPTION_USERNAME, strUserName)) {
        m_transfer.m_dwErrorNumber = ::GetLastError();
        nResult = bProxy ? T::resultProxyUserName : T::resultSendFailed;
        return false;
    }
    if (!setText(bProxy ? INTERNET_OPTION_PROXY_PASSWORD : INTERNET_OPTION_PASSWORD, strPassword)) {
        m_transfer.m_dwErrorNumber = ::GetLastError();
        nResult = bProxy ? T::resultProxyPassword : T::resultSendFailed;
        return false;
    }
    return true;
}

bool CHttpAttemptRun::HandleSendError(DWORD dwError, CHttpFile& request, const RequestPlan& plan)
{
    // Certificate errors stand: only the script's opt-in relaxes the checks, before the first send.
    if (dwError != ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED || !plan.bDialogs || !m_transfer.m_bAllowDialogs)
        return false;
    const DWORD dwAnswer = Dialog(request, dwError);
    return dwAnswer != ERROR_SUCCESS && dwAnswer != ERROR_CANCELLED;
}

DWORD CHttpAttemptRun::Dialog(CHttpFile& request, DWORD dwError)
{
    return request.ErrorDlg(AfxGetMainWnd(), dwError, kDialogFlags, nullptr);
}

// One attempt: its session, its requests and the work; a stop asked through the session's
// notifications turns a success into a cancel.
int RunAttempt(T& transfer, const T::ProxyAttempt& attempt, const T::HTTPRequestOptions& options,
               const RequestPlan& plan, const RequestWork& work)
{
    transfer.m_strURL = OperationURL(attempt.strURL, options.bSecure);
    DWORD dwService = AFX_INET_SERVICE_UNK;
    CString strObject;
    WORD nURLPort = 0;
    AfxParseURL(transfer.m_strURL, dwService, transfer.m_strServer, strObject, nURLPort);
    transfer.m_strFileName = FileNameOf(strObject);
    transfer.m_bFTP = FALSE;
    if (plan.bReportInitializing && !transfer.OnProgress(0, 0, 0.0, 0, CString(), CString("Initializing...")))
        transfer.m_bCancelled = TRUE;
    if (transfer.m_bCancelled)
        return T::resultSuccess;
    int nResult = T::resultSuccess;
    const std::unique_ptr<CKoWinInetInternetSession> session(transfer.CreateSession(
        attempt.strProxy, &transfer, &nResult, T::kAgent, plan.dwContext, options.dwTimeoutSeconds));
    if (session == nullptr)
        return nResult;
    nResult = CHttpAttemptRun(transfer, options, *session).Run(transfer.m_strURL, attempt.nPort, plan, work);
    if (nResult == T::resultSuccess && session->m_bAbort)
        nResult = T::resultCancelled;
    session->EnableStatusCallback(FALSE);
    return nResult;
}

// The road every HTTP operation takes: the attempt list, each attempt until one succeeds, and the
// cancel rule at the end. A failure to allocate ends the operation as out of memory.
int RunOperation(T& transfer, const CString& strURL, const T::HTTPRequestOptions& options, const RequestPlan& plan,
                 const RequestWork& work)
{
    int nResult = -1;
    try {
        transfer.ResetErrorState();
        const CString strBaseURL = OperationURL(strURL, options.bSecure);
        const CString strList = options.strProxyServer.IsEmpty() && transfer.m_bProxyAutoDetection
                                    ? T::DetectProxy(strBaseURL)
                                    : strBaseURL;
        for (const CString& strItem : T::SplitAttemptList(strList, strBaseURL)) {
            if (transfer.m_bCancelled || nResult == T::resultSuccess)
                break;
            transfer.ResetErrorState();
            T::ProxyAttempt attempt;
            if (T::ApplyProxyEntry(strItem, strBaseURL, options.strProxyServer, options.nPort, attempt))
                nResult = RunAttempt(transfer, attempt, options, plan, work);
        }
    } catch (const std::bad_alloc&) {
        transfer.m_strErrorText = "Memory error while downloading file.";
        return T::resultOutOfMemory;
    } catch (const CException&) {
        transfer.m_dwErrorNumber = ::GetLastError();
        transfer.m_strErrorText.Format("Send request failed: %lu", static_cast<unsigned long>(transfer.m_dwErrorNumber));
        return T::resultNoRequest;
    }
    if (nResult == T::resultCancelled || (transfer.m_bCancelled && nResult == T::resultSuccess)) {
        transfer.m_dwErrorNumber = T::kErrorCancelled;
        nResult = T::resultCancelled;
    }
    return nResult;
}

}  // namespace

int CKoWinInetFunctions::DownloadHTTP(const CString& strURL, const CString& strDestination,
                                      const HTTPRequestOptions& options)
{
    return RunOperation(*this, strURL, options, RequestPlan{}, [&](CHttpFile& request) {
        return ReadToFile(&request, strDestination, GetContentLength(&request));
    });
}

int CKoWinInetFunctions::SubmitForm(const CString& strURL, const FormValues& values,
                                    const HTTPRequestOptions& options, BOOL bGet)
{
    m_strResponseText.Empty();
    RequestPlan plan;
    plan.dwContext = contextSubmit;
    plan.bDialogs = false;
    CString strAddress = strURL;
    if (bGet) {
        const int nFragment = strAddress.Find('#');
        if (nFragment >= 0)
            strAddress = strAddress.Left(nFragment);
        strAddress += (strAddress.Find('?') >= 0 ? "&" : "?") + EncodeFormData(values);
    } else {
        plan.nVerb = CHttpConnection::HTTP_VERB_POST;
        plan.strBody = EncodeFormData(values);
    }
    HTTPRequestOptions submitOptions = options;
    submitOptions.bASCII = bGet;
    return RunOperation(*this, strAddress, submitOptions, plan, [this](CHttpFile& request) {
        CByteArray data;
        const int nResult = ReadToMemory(&data, &request, GetContentLength(&request));
        m_strResponseText = CString(reinterpret_cast<const char*>(data.GetData()), static_cast<int>(data.GetSize()));
        return nResult;
    });
}

int CKoWinInetFunctions::GetHTTPFileSize(const CString& strURL, int64_t* pnSize, const HTTPRequestOptions& options)
{
    if (pnSize == nullptr)
        return resultNoSizePlace;
    return RunOperation(*this, strURL, options, RequestPlan{}, [pnSize](CHttpFile& request) {
        BOOL bFound = FALSE;
        const uint64_t nLength = GetContentLength(&request, &bFound);
        *pnSize = bFound && nLength <= static_cast<uint64_t>(INT64_MAX) ? static_cast<int64_t>(nLength) : -1;
        return static_cast<int>(resultSuccess);
    });
}

BOOL CKoWinInetFunctions::TestConnection(const CString& strURL, const HTTPRequestOptions& options)
{
    RequestPlan plan;
    plan.bReportInitializing = false;
    return RunOperation(*this, strURL, options, plan, [](CHttpFile&) { return static_cast<int>(resultSuccess); }) ==
           resultSuccess;
}
