// The class library's internet files: remote files, HTTP requests and the FTP file search.
#include "platform/classlib/internet.h"

#include <cstring>

#include "platform/classlib/wnd.h"

// Takes ownership of the handle as given; Close and the destructor are what release it.
CInternetFile::CInternetFile(HINTERNET hFile, DWORD_PTR dwContext) : m_hFile(hFile), m_dwContext(dwContext) {}

CInternetFile::~CInternetFile()
{
    // The qualified call binds statically to this class's Close, so the handle is released without
    // going through virtual dispatch while the object is being destroyed.
    CInternetFile::Close();
}

void CInternetFile::Close()
{
    if (m_hFile != nullptr) {
        ::InternetCloseHandle(m_hFile);
        // Clearing the handle turns a second Close, such as the destructor's after an explicit
        // Close, into a no-op.
        m_hFile = nullptr;
    }
}

UINT CInternetFile::Read(void* lpBuf, UINT nCount)
{
    DWORD dwRead = 0;
    // A closed or never-opened file reports ERROR_INVALID_HANDLE through the same exception path
    // as a failed read, tagged with the file's context.
    if (m_hFile == nullptr)
        AfxThrowInternetException(m_dwContext, ERROR_INVALID_HANDLE);
    if (!::InternetReadFile(m_hFile, lpBuf, nCount, &dwRead))
        AfxThrowInternetException(m_dwContext);
    // The count read may be smaller than nCount, and a successful read of 0 bytes is how WinINet
    // signals the end of the data.
    return dwRead;
}

BOOL CInternetFile::SetOption(DWORD dwOption, DWORD dwValue)
{
    // The value is passed by address with the size of a DWORD, so this overload suits only options
    // whose data is one DWORD.
    return ::InternetSetOptionA(m_hFile, dwOption, &dwValue, sizeof(dwValue));
}

BOOL CInternetFile::SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength)
{
    return ::InternetSetOptionA(m_hFile, dwOption, lpBuffer, dwBufferLength);
}

BOOL CInternetFile::QueryOption(DWORD dwOption, DWORD& dwValue) const
{
    DWORD dwLength = sizeof(dwValue);
    return ::InternetQueryOptionA(m_hFile, dwOption, &dwValue, &dwLength);
}

BOOL CHttpFile::AddRequestHeaders(LPCSTR pstrHeaders, DWORD dwFlags, int dwHeadersLen)
{
    // The int length is cast to DWORD, so passing -1 gives (DWORD)-1, which WinINet reads as a
    // zero-terminated header string.
    return ::HttpAddRequestHeadersA(*this, pstrHeaders, static_cast<DWORD>(dwHeadersLen), dwFlags);
}

BOOL CHttpFile::SendRequest(LPCSTR pstrHeaders, DWORD dwHeadersLen, LPVOID lpOptional, DWORD dwOptionalLen)
{
    // A failure throws instead of returning FALSE, so any caller that gets a return value gets
    // TRUE.
    if (!::HttpSendRequestA(*this, pstrHeaders, dwHeadersLen, lpOptional, dwOptionalLen))
        AfxThrowInternetException(GetContext());
    return TRUE;
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, LPVOID lpvBuffer, LPDWORD lpdwBufferLength, LPDWORD lpdwIndex) const
{
    return ::HttpQueryInfoA(*this, dwInfoLevel, lpvBuffer, lpdwBufferLength, lpdwIndex);
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& dwStatusCode) const
{
    DWORD dwLength = sizeof(dwStatusCode);
    // HTTP_QUERY_FLAG_NUMBER asks for the status as a DWORD, for example 404, rather than as text,
    // which is why the length is sizeof(DWORD).
    return QueryInfo(HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatusCode, &dwLength);
}

DWORD CHttpFile::ErrorDlg(CWnd* pParent, DWORD dwError, DWORD dwFlags, LPVOID* lppvData)
{
    HWND hParent = pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
    // With no parent, or a parent without a live window, the desktop window owns the dialog.
    if (hParent == nullptr)
        hParent = ::GetDesktopWindow();
    return ::InternetErrorDlg(hParent, *this, dwError, dwFlags, lppvData);
}

CFtpFileFind::CFtpFileFind(CFtpConnection* pConnection, DWORD_PTR dwContext)
    : m_pConnection(pConnection), m_dwContext(dwContext)
{
}

CFtpFileFind::~CFtpFileFind()
{
    Close();
}

BOOL CFtpFileFind::FindFile(LPCSTR pstrName, DWORD dwFlags)
{
    // Closing first drops any earlier search, so FindFile can start over on the same object.
    Close();
    if (m_pConnection == nullptr)
        return FALSE;
    // The first match lands in m_next, not m_found, so FindNextFile must be called once before the
    // accessors see it.
    m_hFind = ::FtpFindFirstFileA(*m_pConnection, pstrName, &m_next, dwFlags, m_dwContext);
    m_bHaveNext = m_hFind != nullptr;
    return m_bHaveNext;
}

BOOL CFtpFileFind::FindNextFile()
{
    if (!m_bHaveNext)
        return FALSE;
    // Promotes the look-ahead entry and fetches the one after it, so a FALSE return still leaves a
    // valid last entry in m_found; with a single match, the first FindNextFile returns FALSE and
    // m_found holds that match.
    m_found = m_next;
    m_bHaveNext = ::InternetFindNextFileA(m_hFind, &m_next);
    return m_bHaveNext;
}

ULONGLONG CFtpFileFind::GetLength() const
{
    // Joins the two halves of the size; for example, high 1 and low 5 give 4294967301.
    return (static_cast<ULONGLONG>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow;
}

CString CFtpFileFind::GetFileName() const
{
    // strnlen is bounded by the array, so a name that fills the field without a terminator still
    // gives a bounded string.
    return CString(m_found.cFileName, static_cast<int>(strnlen(m_found.cFileName, sizeof(m_found.cFileName))));
}

BOOL CFtpFileFind::IsDirectory() const
{
    return (m_found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void CFtpFileFind::Close()
{
    if (m_hFind != nullptr) {
        ::InternetCloseHandle(m_hFind);
        m_hFind = nullptr;
    }
    m_bHaveNext = FALSE;
    // Resetting the found data makes the accessors report an empty name, zero length and no
    // directory after a Close.
    m_found = WIN32_FIND_DATAA{};
}
