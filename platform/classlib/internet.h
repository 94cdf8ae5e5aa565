// The class library's internet classes over WinINet: sessions, HTTP and FTP connections, their
// files and the FTP file search. Windows build only; synchronous sessions only.
//
// Failing calls that return objects or read data throw CInternetException (by value, caught by
// reference) with WinINet's error number, as the library does; calls that return BOOL report
// failure through their result and GetLastError. Whoever calls this layer from a script library,
// a window procedure or a plug-in catches the exceptions there.
//
// Objects handed out with new (connections, files) are the caller's to delete; deleting one closes
// its handle. Close them before the session that made them.
#pragma once

#include <windows.h>
#include <wininet.h>

#include "platform/classlib/exceptions.h"
#include "platform/classlib/text.h"
#include "platform/classlib/types.h"

class CWnd;
class CHttpConnection;
class CFtpConnection;

class CInternetException : public CException {
public:
    explicit CInternetException(DWORD dwError, DWORD_PTR dwContext = 1);

    DWORD m_dwError;
    DWORD_PTR m_dwContext;
};

// Throws a CInternetException with dwError, or with GetLastError() when dwError is 0.
[[noreturn]] void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError = 0);

class CInternetSession {
public:
    // Opens the session; throws CInternetException when the system refuses.
    explicit CInternetSession(LPCSTR pstrAgent = nullptr, DWORD_PTR dwContext = 1,
                              DWORD dwAccessType = INTERNET_OPEN_TYPE_PRECONFIG, LPCSTR pstrProxyName = nullptr,
                              LPCSTR pstrProxyBypass = nullptr, DWORD dwFlags = 0);
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;
    virtual ~CInternetSession();
    void Close();

    // Status notifications of this session's handles go to OnStatusCallback while enabled. They
    // arrive on the thread that made the call; notifications from other threads are dropped.
    BOOL EnableStatusCallback(BOOL bEnable = TRUE);
    virtual void OnStatusCallback(DWORD_PTR dwContext, DWORD dwInternetStatus, LPVOID lpvStatusInformation,
                                  DWORD dwStatusInformationLength);

    BOOL SetOption(DWORD dwOption, DWORD dwValue);

    // New connections; throw CInternetException when they cannot be made.
    CHttpConnection* GetHttpConnection(LPCSTR pstrServer, INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER,
                                       LPCSTR pstrUserName = nullptr, LPCSTR pstrPassword = nullptr);
    CFtpConnection* GetFtpConnection(LPCSTR pstrServer, LPCSTR pstrUserName = nullptr, LPCSTR pstrPassword = nullptr,
                                     INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER, BOOL bPassive = FALSE);

    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hSession; }

private:
    static void CALLBACK StatusCallback(HINTERNET hInternet, DWORD_PTR dwContext, DWORD dwInternetStatus,
                                        LPVOID lpvStatusInformation, DWORD dwStatusInformationLength);

    HINTERNET m_hSession = nullptr;
    DWORD_PTR m_dwContext;
    BOOL m_bCallbackEnabled = FALSE;
};

// A connection to one server; closing it closes its handle.
class CInternetConnection {
public:
    CInternetConnection(const CInternetConnection&) = delete;
    CInternetConnection& operator=(const CInternetConnection&) = delete;
    virtual ~CInternetConnection();
    virtual void Close();

    CInternetSession* GetSession() const { return m_pSession; }
    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hConnection; }

protected:
    CInternetConnection(CInternetSession* pSession, HINTERNET hConnection, DWORD_PTR dwContext);

private:
    CInternetSession* m_pSession;
    HINTERNET m_hConnection;
    DWORD_PTR m_dwContext;
};

// An open remote file or HTTP request.
class CInternetFile {
public:
    CInternetFile(HINTERNET hFile, DWORD_PTR dwContext);
    CInternetFile(const CInternetFile&) = delete;
    CInternetFile& operator=(const CInternetFile&) = delete;
    virtual ~CInternetFile();
    virtual void Close();

    // Up to nCount bytes; 0 at the end of the data. Throws CInternetException on failure.
    UINT Read(void* lpBuf, UINT nCount);

    BOOL SetOption(DWORD dwOption, DWORD dwValue);
    BOOL SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength);
    BOOL QueryOption(DWORD dwOption, DWORD& dwValue) const;

    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hFile; }

private:
    HINTERNET m_hFile;
    DWORD_PTR m_dwContext;
};

class CHttpFile : public CInternetFile {
public:
    using CInternetFile::CInternetFile;

    BOOL AddRequestHeaders(LPCSTR pstrHeaders, DWORD dwFlags = HTTP_ADDREQ_FLAG_ADD_IF_NEW, int dwHeadersLen = -1);
    // Sends the request with optional headers and body. Throws CInternetException on failure.
    BOOL SendRequest(LPCSTR pstrHeaders = nullptr, DWORD dwHeadersLen = 0, LPVOID lpOptional = nullptr,
                     DWORD dwOptionalLen = 0);
    BOOL QueryInfo(DWORD dwInfoLevel, LPVOID lpvBuffer, LPDWORD lpdwBufferLength, LPDWORD lpdwIndex = nullptr) const;
    BOOL QueryInfoStatusCode(DWORD& dwStatusCode) const;
    // The system's dialog for a request error (logins, certificates); its answer.
    DWORD ErrorDlg(CWnd* pParent, DWORD dwError, DWORD dwFlags, LPVOID* lppvData = nullptr);
};

class CHttpConnection : public CInternetConnection {
public:
    enum { HTTP_VERB_POST = 0, HTTP_VERB_GET = 1 };

    // A new request; throws CInternetException when it cannot be opened.
    CHttpFile* OpenRequest(int nVerb, LPCSTR pstrObjectName, LPCSTR pstrReferer = nullptr, DWORD_PTR dwContext = 1,
                           LPCSTR* ppstrAcceptTypes = nullptr, LPCSTR pstrVersion = nullptr,
                           DWORD dwFlags = INTERNET_FLAG_EXISTING_CONNECT);

private:
    friend class CInternetSession;
    using CInternetConnection::CInternetConnection;
};

class CFtpConnection : public CInternetConnection {
public:
    BOOL GetCurrentDirectory(CString& strDirName) const;
    BOOL SetCurrentDirectory(LPCSTR pstrDirName);
    BOOL CreateDirectory(LPCSTR pstrDirName);
    // A new open remote file; throws CInternetException when it cannot be opened.
    CInternetFile* OpenFile(LPCSTR pstrFileName, DWORD dwAccess = GENERIC_READ,
                            DWORD dwFlags = FTP_TRANSFER_TYPE_BINARY, DWORD_PTR dwContext = 1);

private:
    friend class CInternetSession;
    using CInternetConnection::CInternetConnection;
};

// A search of the connection's current folder. One search per connection at a time.
class CFtpFileFind {
public:
    explicit CFtpFileFind(CFtpConnection* pConnection, DWORD_PTR dwContext = 1);
    CFtpFileFind(const CFtpFileFind&) = delete;
    CFtpFileFind& operator=(const CFtpFileFind&) = delete;
    ~CFtpFileFind();

    // Starts the search; TRUE when something matches. FindNextFile then fetches each match.
    BOOL FindFile(LPCSTR pstrName = nullptr, DWORD dwFlags = INTERNET_FLAG_RELOAD);
    // Fetches the next match; FALSE when it was the last one (or there was none).
    BOOL FindNextFile();
    // The size of the match fetched last.
    ULONGLONG GetLength() const;
    // The name of the match fetched last, and whether it is a folder.
    CString GetFileName() const;
    BOOL IsDirectory() const;
    void Close();

private:
    CFtpConnection* m_pConnection;
    DWORD_PTR m_dwContext;
    HINTERNET m_hFind = nullptr;
    WIN32_FIND_DATAA m_found{};
    WIN32_FIND_DATAA m_next{};
    BOOL m_bHaveNext = FALSE;
};
