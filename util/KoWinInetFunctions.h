// The Internet transfer object: HTTP, HTTPS and FTP transfers for the script libraries.
//
// A library handler builds one object for one call, sets its switches, runs one operation and
// reads the result code, the error number, the HTTP status and the texts. Everything runs on the
// caller's thread. Subclasses replace OnProgress to show progress and to cancel (they set
// m_bCancelled; the answer of OnProgress is not consulted inside the read loops).
//
// The portable part (state, result codes, notification texts) builds on the host too; the
// operations over the system's internet API are Windows only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/classlib/collections.h"
#include "platform/classlib/text.h"
#include "platform/classlib/types.h"
#include "util/KoTransferRate.h"

class CFileException;
class CInternetException;
class CInternetFile;
class CHttpFile;
class CKoWinInetInternetSession;

class CKoWinInetFunctions {
public:
    // Result codes of the operations.
    enum {
        resultSuccess = 0,
        resultNoSession = 1,
        resultNoConnection = 2,
        resultNoRequest = 3,
        resultSendFailed = 4,
        resultNoDestination = 5,
        resultBadStatus = 6,
        resultReadFailed = 7,
        resultWriteFailed = 8,
        resultCancelled = 9,
        resultNoRemoteFile = 11,
        resultOutOfMemory = 12,
        resultProxyUserName = 13,
        resultProxyPassword = 14,
        resultStatus400 = 15,
        resultStatus403 = 16,
        resultStatus404 = 17,
        resultStatus500 = 18,
        resultStatus503 = 19,
        resultNoSizePlace = -1,
    };
    // Seconds left when there is no estimate.
    static constexpr uint32_t kUnknownSecondsLeft = 0xFFFFFFFFu;
    // The error number of a cancelled operation.
    static constexpr DWORD kErrorCancelled = 12017;
    // The agent text every request carries, and the session context values.
    static constexpr const char* kAgent = "Pelmark 8.0";
    enum { contextSubmit = 1, contextDownload = 2, contextFTP = 4 };

    CKoWinInetFunctions();
    CKoWinInetFunctions(const CKoWinInetFunctions&) = delete;
    CKoWinInetFunctions& operator=(const CKoWinInetFunctions&) = delete;
    virtual ~CKoWinInetFunctions() = default;

    // Progress of the current operation; rate in bytes per millisecond, seconds left
    // kUnknownSecondsLeft without an estimate. True to go on. The base does nothing.
    virtual bool OnProgress(uint64_t nTotal, uint64_t nDone, double dRate, uint32_t nSecondsLeft,
                            const CString& strTimeLeft, const CString& strStatus);

    // Error number, HTTP status, server response and error text back to their start values;
    // the created-folder list emptied.
    void ResetErrorState();

    // 200 gives 0; 400, 403, 404, 500 and 503 their own codes; any other status 6.
    static int StatusToResult(int nHTTPStatus);
    // The text a session status notification shows, or nullptr when it shows none.
    static const char* StatusNotificationText(DWORD dwStatus, DWORD_PTR dwContext);
    // The Content-Length header's value parsed in 64 bits; false when it is not a decimal count.
    static bool ParseContentLength(const char* pszValue, uint64_t& nLength);
    // The text the system has for an error number (WinINet's own texts included); empty when none.
    static CString GetErrorText(DWORD dwError);

    // Queries the system's connection state into the six connection flags; the system's answer.
    BOOL GetConnectionState();

    // HTTP and HTTPS operations. Each tries the attempts of the attempt list in turn (the proxies
    // of the proxy text, or of the automatic detection when no proxy is given and detection is on)
    // until one succeeds, and reports the last attempt's result code. A request is answered by
    // status 200 or fails; redirects are followed, but never from HTTPS to plain HTTP. Secure
    // requests verify the server's certificate unless m_bIgnoreInvalidCertificate is set, and never
    // use a connection that such a relaxed request left open.

    // What an operation is given besides its URL. Empty texts count as absent.
    struct HTTPRequestOptions {
        CString strUserName;
        CString strPassword;
        CString strProxyUserName;
        CString strProxyPassword;
        CString strProxyServer;
        WORD nPort = 0;               // 0: the port written in the URL, else the scheme's own
        DWORD dwTimeoutSeconds = 0;   // 0: the system's time-outs
        BOOL bASCII = FALSE;          // the transfer mode: ASCII, else binary
        BOOL bSecure = FALSE;         // HTTPS: an URL without a scheme, or with "http://", asks it
    };
    // Form values in the order they are sent.
    using FormValues = std::vector<std::pair<CString, CString>>;

    // GET; the body of the 200 answer goes to the destination file, which keeps its old content
    // unless the whole body was read.
    int DownloadHTTP(const CString& strURL, const CString& strDestination, const HTTPRequestOptions& options);
    // The values URL-encoded: with bGet after the URL behind "?" ("&" when the URL has a query
    // already), else as the body of a POST. The body of the answer goes to m_strResponseText.
    int SubmitForm(const CString& strURL, const FormValues& values, const HTTPRequestOptions& options, BOOL bGet);
    // GET without reading the body: *pnSize becomes the Content-Length of the 200 answer, -1
    // without one; it is left alone when the operation fails. -1 at once without a place.
    int GetHTTPFileSize(const CString& strURL, int64_t* pnSize, const HTTPRequestOptions& options);
    // True when the URL is answered with status 200; no progress before connecting.
    BOOL TestConnection(const CString& strURL, const HTTPRequestOptions& options);

    // The URL with "https://" (secure) or "http://" in front, only when the URL has no scheme of
    // its own ("name://").
    static CString AddScheme(const CString& strURL, bool bSecure);
    // Letters and digits kept, every other byte "%" and two lower-case hexadecimal digits.
    static CString URLEncode(const CString& strText);
    // "name=value" pairs, each part URL-encoded, joined by "&"; no values send one empty pair, "=".
    static CString EncodeFormData(const FormValues& values);
    // The address a redirect's Location leads to from the base URL: absolute, scheme-relative
    // ("//host/..."), host-relative ("/...") or relative to the base's folder.
    static CString ResolveRedirect(const CString& strBaseURL, const CString& strLocation);

    // A new session for one attempt (nullptr on failure, *pResult 1 with the error text), through
    // the proxy when pszProxy is not empty; a time-out of 0 keeps the system's.
    CKoWinInetInternetSession* CreateSession(const char* pszProxy, CKoWinInetFunctions* pOwner,
                                             int* pResult, const char* pszAgent, DWORD_PTR dwContext,
                                             DWORD dwTimeoutSeconds);
    // Reads the open file into pszDestination. The data goes to a temporary file beside it, which
    // replaces the destination only when the whole body was read: a failed or cancelled read leaves
    // the old destination as it was. A destination that cannot be replaced (a folder, a read-only
    // file) gives resultNoDestination before anything is read.
    int ReadToFile(CInternetFile* pFile, const char* pszDestination, uint64_t nTotal);
    // Reads the open request's body onto the end of the array.
    int ReadToMemory(CByteArray* pData, CHttpFile* pRequest, uint64_t nTotal);
    // Keeps the exception's error number and, for an extended error, the server's response.
    void RecordInternetError(const CInternetException& e);
    // The Content-Length of the reply; 0 (and bFound false) without a request or the header.
    static uint64_t GetContentLength(CHttpFile* pRequest, BOOL* pbFound = nullptr);

    // One attempt of an HTTP operation: the URL to ask, the proxy to ask it through (empty: straight
    // to the server, or through the system's pre-configured proxy) and the port of the connection.
    struct ProxyAttempt {
        CString strURL;
        CString strProxy;
        WORD nPort = 0;
    };
    // The items of an attempt list. A list equal to the URL (no detection ran, or it found nothing)
    // is that one URL whole, even when it contains ";". Otherwise the list is split at ";", leading
    // blanks are removed from each item and empty items are dropped.
    static std::vector<CString> SplitAttemptList(const CString& strList, const CString& strURL);
    // Fills the attempt for one item; false when the item cannot make an attempt and is skipped.
    // "DIRECT" goes straight to the base URL; "PROXY host:port" asks it through that HTTP proxy
    // (spoken to in plain HTTP also for secure URLs, which tunnel through it); "SOCKS host:port" (or
    // "SOCKS4 host:port") through that SOCKS server, in the system's proxy syntax "socks=host:port";
    // the base URL itself is an attempt through the given proxy. The port stays the given one in
    // every case. Keywords ignore case. Other keywords of proxy scripts (such as "SOCKS5", which the
    // system cannot speak) and items without an address are skipped.
    static bool ApplyProxyEntry(const CString& strItem, const CString& strBaseURL, const CString& strProxyServer,
                                WORD nPort, ProxyAttempt& attempt);
    // The proxies that the system's proxy script (named in the settings or found by discovery)
    // names for the URL followed by "; DIRECT", or the URL unchanged when there is no script or
    // anything on the way fails, a missing system function included.
    static CString DetectProxy(const CString& strURL);
    // The same with the script at the given address. The script is fetched into a temporary file
    // that is deleted after use.
    static CString AskProxyScript(const CString& strScriptAddress, const CString& strURL);

    // FTP operations: one attempt, no proxy detection. The remote path is reached folder by folder
    // from the folder the server gives after login; the URL's own port, user name and password are
    // not used. Reading never creates, changes or deletes anything on the server.
    // Downloads the remote file to pszDestination through ReadToFile, so a failed or cancelled
    // download leaves an older destination file whole. A time-out of 0 keeps the system's.
    int DownloadFTP(const char* pszURL, const char* pszDestination, const char* pszUserName, const char* pszPassword,
                    const char* pszProxy, WORD nPort, DWORD dwTimeoutSeconds, int nTransferMode, BOOL bPassive);
    // The remote file's size into *pnSize, -1 when the file is not found (or the query fails);
    // resultNoSizePlace at once without pnSize.
    int GetFTPFileSize(const char* pszURL, int64_t* pnSize, const char* pszUserName, const char* pszPassword,
                       const char* pszProxy, WORD nPort, DWORD dwTimeoutSeconds, BOOL bPassive);
    // The host and path of a URL; false when the system cannot split it.
    static bool CrackFTPURL(const CString& strURL, CString& strHost, CString& strPath);
    // A remote path split at its last "/" into folder and name; without "/" both are the whole path.
    static void SplitFTPPath(const CString& strPath, CString& strFolder, CString& strName);
    // The folder to make current to reach a remote folder path from the current one: the path's
    // part below the current folder when it starts with that folder, else the path taken relative to
    // it ("\" and "%5C" count as "/"); empty when the path names the current folder itself.
    static CString FTPFolderToEnter(const CString& strCurrent, const CString& strFolder);

private:
    // Steps of the FTP operations; each records its failure in the error state.
    class CFtpConnection* OpenFTPConnection(CKoWinInetInternetSession* pSession, const char* pszServer,
                                            const char* pszUserName, const char* pszPassword, WORD nPort,
                                            BOOL bPassive, int* pResult);
    // Makes the remote folder current, giving back the folder that was; false, with the system's
    // last error, when it cannot be entered (nothing is created on the way).
    bool ChangeFTPFolder(class CFtpConnection* pConnection, const CString& strFolder, CString& strPrevious);
    // The size of the file at the remote path (0 and *pbFound false when there is no such file),
    // found by a search; the current folder is restored afterwards.
    uint64_t FindFTPFileSize(class CFtpConnection* pConnection, const CString& strPath, BOOL* pbFound);
    // Opens the remote file for reading in the remote folder; nullptr with *pResult 11 on failure.
    CInternetFile* OpenFTPFile(CKoWinInetInternetSession* pSession, class CFtpConnection* pConnection,
                               const CString& strFileName, const CString& strFolder, int nTransferMode,
                               int* pResult);
    // Steps 1 to 5 shared by both FTP operations: the URL split, the session and the connection.
    // False with *pResult set when one of them failed or the operation was cancelled.
    bool StartFTPOperation(const char* pszURL, const char* pszUserName, const char* pszPassword,
                           const char* pszProxy, WORD nPort, DWORD dwTimeoutSeconds, BOOL bPassive,
                           CKoWinInetInternetSession*& pSession, class CFtpConnection*& pConnection,
                           CString& strPath, int* pResult);
    // Closes the remote file, the connection and the session in that order; a cancel (the hook's or
    // the session's) turns a result of 0 into 9, and every cancel leaves the error number 12017.
    int EndFTPOperation(CKoWinInetInternetSession* pSession, class CFtpConnection* pConnection,
                        CInternetFile* pFile, int nResult);

public:
    // The state, public to the library handlers and the progress subclasses.
    CString m_strResponseText;
    BOOL m_bProxyAutoDetection = TRUE;
    BOOL m_bCancelled = FALSE;
    CString m_strErrorText;
    DWORD m_dwErrorNumber = 0;
    int m_nHTTPStatus = 200;
    CString m_strServerResponseText;
    DWORD m_dwServerResponseCode = 0;
    CString m_strURL;
    CString m_strServer;
    CString m_strFileName;
    BOOL m_bFTP = FALSE;
    // Connection flags: each holds its masked bit of the system's state, so set means non-zero.
    DWORD m_dwModem = 0;
    DWORD m_dwLAN = 0;
    DWORD m_dwProxy = 0;
    DWORD m_dwRasInstalled = 0;
    DWORD m_dwOffline = 0;
    DWORD m_dwConfigured = 0;
    BOOL m_bAllowDialogs = TRUE;
    BOOL m_bIgnoreInvalidCertificate = FALSE;
    // Remote folders an FTP operation created, newest first.
    CStringList m_createdFolders{10};

protected:
    // Counts a piece of the read loop against the clock; true when a progress report is due.
    static bool UpdateTransferRate(KoTransferRate& rate, uint64_t nBytes);

private:
    // One piece of a body into the buffer; false, with the error recorded, when the read failed.
    bool ReadPiece(CInternetFile* pFile, BYTE* pBuffer, UINT& nRead);
    void RecordWriteError(const CFileException& e);
    // The reports at a read loop's start and end.
    void ReportStart(uint64_t nTotal);
    void ReportEnd(uint64_t nTotal, const KoTransferRate& rate);
};
