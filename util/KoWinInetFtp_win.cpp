// The FTP transfers over the system's internet API: download of one remote file and the size of a
// remote file. Reading never changes the server: no folder is created on the way, and a folder
// that cannot be entered fails the operation instead of reading from another folder.
#include <windows.h>
#include <wininet.h>

#include <cstring>
#include <new>
#include <vector>

#include "platform/classlib/internet.h"
#include "util/KoWinInetFunctions.h"
#include "util/KoWinInetInternetSession_win.h"

namespace {

// Contexts of the remote file and of the file search.
constexpr DWORD_PTR kRemoteFileContext = 4;
constexpr DWORD_PTR kFileSearchContext = 1;
// The size of the URL buffers.
constexpr DWORD kURLBuffer = 2084;

// The URL with "ftp://" in front unless it starts with it (compared without case).
CString WithFTPScheme(const char* pszURL)
{
    CString strURL(pszURL);
    if (strURL.Left(6).CompareNoCase("ftp://") != 0)
        strURL = "ftp://" + strURL;
    return strURL;
}

// The URL in the system's canonical form; false when the system refuses it.
bool CanonicalizeURL(const CString& strURL, CString& strCanonical)
{
    const DWORD dwFlags = ICU_BROWSER_MODE | ICU_NO_ENCODE;
    std::vector<char> buffer(kURLBuffer);
    DWORD dwLength = kURLBuffer;
    if (!::InternetCanonicalizeUrlA(strURL, buffer.data(), &dwLength, dwFlags)) {
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return false;
        // One byte more than the reported size leaves room for the terminator on the second call.
        buffer.assign(dwLength + 1, '\0');
        dwLength = static_cast<DWORD>(buffer.size());
        if (!::InternetCanonicalizeUrlA(strURL, buffer.data(), &dwLength, dwFlags))
            return false;
    }
    // On success dwLength counts the characters written; a length not below the buffer size is
    // never trusted and gives an empty text.
    strCanonical = CString(buffer.data(), static_cast<int>(dwLength < buffer.size() ? dwLength : 0));
    return true;
}

}  // namespace

bool CKoWinInetFunctions::CrackFTPURL(const CString& strURL, CString& strHost, CString& strPath)
{
    strHost.Empty();
    strPath.Empty();
    CString strCanonical;
    if (!CanonicalizeURL(strURL, strCanonical))
        return false;
    // One byte more than the length given to the system, zeroed by the vector, so a full component
    // still ends in a zero that strnlen finds.
    std::vector<char> host(kURLBuffer + 1);
    std::vector<char> path(kURLBuffer + 1);
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host.data();
    parts.dwHostNameLength = kURLBuffer;
    parts.lpszUrlPath = path.data();
    parts.dwUrlPathLength = kURLBuffer;
    if (!::InternetCrackUrlA(strCanonical, 0, 0, &parts))
        return false;
    strHost = CString(host.data(), static_cast<int>(strnlen(host.data(), kURLBuffer)));
    strPath = CString(path.data(), static_cast<int>(strnlen(path.data(), kURLBuffer)));
    return true;
}

CFtpConnection* CKoWinInetFunctions::OpenFTPConnection(CKoWinInetInternetSession* pSession, const char* pszServer,
                                                       const char* pszUserName, const char* pszPassword, WORD nPort,
                                                       BOOL bPassive, int* pResult)
{
    if (pSession == nullptr || pResult == nullptr)
        return nullptr;
    CFtpConnection* pConnection = nullptr;
    try {
        // Failures arrive as exceptions, not as a null return; each catch leaves the connection
        // null and *pResult 2.
        pConnection = pSession->GetFtpConnection(pszServer, pszUserName, pszPassword, nPort, bPassive);
    } catch (const CInternetException& e) {
        RecordInternetError(e);
        m_strErrorText.Format("Could not create FTP connection: %lu", static_cast<unsigned long>(m_dwErrorNumber));
        *pResult = resultNoConnection;
    } catch (const std::bad_alloc&) {
        // Out of memory has no system error, so the error number takes the result code itself.
        m_dwErrorNumber = resultNoConnection;
        m_strErrorText = "Could not create FTP connection";
        *pResult = resultNoConnection;
    }
    // Only a result still at success becomes a cancel, so the caller must have set *pResult to
    // resultSuccess first, as StartFTPOperation does.
    if (*pResult == resultSuccess && pSession->m_bAbort)
        *pResult = resultCancelled;
    return pConnection;
}

bool CKoWinInetFunctions::ChangeFTPFolder(CFtpConnection* pConnection, const CString& strFolder,
                                          CString& strPrevious)
{
    strPrevious.Empty();
    if (pConnection == nullptr)
        return false;
    CString strCurrent;
    // strPrevious keeps the server's answer as given; an empty answer is replaced by "/" only as
    // the base of the path arithmetic.
    pConnection->GetCurrentDirectory(strCurrent);
    strPrevious = strCurrent;
    if (strCurrent.IsEmpty()) {
        pConnection->SetCurrentDirectory("/");
        strCurrent = "/";
    }
    const CString strTarget = FTPFolderToEnter(strCurrent, strFolder);
    // An empty target means the folder is already current, which succeeds without asking the
    // server. Example: current "/home/u", folder "/home/u/data" gives "/home/u/data/".
    return strTarget.IsEmpty() || pConnection->SetCurrentDirectory(strTarget);
}

uint64_t CKoWinInetFunctions::FindFTPFileSize(CFtpConnection* pConnection, const CString& strPath, BOOL* pbFound)
{
    if (pbFound != nullptr)
        *pbFound = FALSE;
    CString strFolder;
    CString strName;
    SplitFTPPath(strPath, strFolder, strName);
    CString strPrevious;
    // On failure it returns 0 with *pbFound still FALSE.
    if (!ChangeFTPFolder(pConnection, strFolder, strPrevious))
        return 0;
    uint64_t nSize = 0;
    {
        // Scoped so the search is closed and destroyed before the folder is restored below.
        CFtpFileFind find(pConnection, kFileSearchContext);
        // Only a file of that very name counts: searching for a folder lists what it holds.
        if (find.FindFile(strName, INTERNET_FLAG_RELOAD)) {
            // The first FindNextFile makes the first found entry readable; only that entry is
            // checked.
            find.FindNextFile();
            if (!find.IsDirectory() && find.GetFileName().CompareNoCase(strName) == 0) {
                nSize = find.GetLength();
                if (pbFound != nullptr)
                    *pbFound = TRUE;
            }
        }
        find.Close();
    }
    // Restored whether or not the file was found, so OpenFTPFile later enters the folder from the
    // starting point again.
    pConnection->SetCurrentDirectory(strPrevious);
    return nSize;
}

CInternetFile* CKoWinInetFunctions::OpenFTPFile(CKoWinInetInternetSession* pSession, CFtpConnection* pConnection,
                                                const CString& strFileName, const CString& strFolder,
                                                int nTransferMode, int* pResult)
{
    if (pConnection == nullptr || pResult == nullptr || pSession == nullptr)
        return nullptr;
    *pResult = resultSuccess;
    CString strPrevious;
    if (!ChangeFTPFolder(pConnection, strFolder, strPrevious)) {
        // The system's last error is wrapped in an exception only to reuse RecordInternetError for
        // the error number.
        RecordInternetError(CInternetException(::GetLastError()));
        m_strErrorText.Format("Could not open FTP file: %lu", static_cast<unsigned long>(m_dwErrorNumber));
        *pResult = resultNoRemoteFile;
        return nullptr;
    }
    // Any non-zero transfer mode selects ASCII; the reload and no-cache-write flags keep the cache
    // out of the read.
    const DWORD dwFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                          (nTransferMode != 0 ? FTP_TRANSFER_TYPE_ASCII : FTP_TRANSFER_TYPE_BINARY);
    CInternetFile* pFile = nullptr;
    try {
        pFile = pConnection->OpenFile(strFileName, GENERIC_READ, dwFlags, kRemoteFileContext);
    } catch (const CInternetException& e) {
        RecordInternetError(e);
        m_strErrorText.Format("Could not open FTP file: %lu", static_cast<unsigned long>(m_dwErrorNumber));
        *pResult = resultNoRemoteFile;
    } catch (const std::bad_alloc&) {
        m_dwErrorNumber = resultNoRemoteFile;
        m_strErrorText.Format("Could not open destination file: %s", m_strFileName.GetString());
        *pResult = resultNoRemoteFile;
    }
    if (*pResult == resultSuccess && pSession->m_bAbort)
        *pResult = resultCancelled;
    return pFile;
}

bool CKoWinInetFunctions::StartFTPOperation(const char* pszURL, const char* pszUserName, const char* pszPassword,
                                            const char* pszProxy, WORD nPort, DWORD dwTimeoutSeconds, BOOL bPassive,
                                            CKoWinInetInternetSession*& pSession, CFtpConnection*& pConnection,
                                            CString& strPath, int* pResult)
{
    pSession = nullptr;
    pConnection = nullptr;
    *pResult = resultSuccess;
    ResetErrorState();
    const CString strURL = WithFTPScheme(pszURL != nullptr ? pszURL : "");
    CString strServer;
    // The split's answer is not checked; a failed split leaves server and path empty, and a
    // connection is still tried.
    CrackFTPURL(strURL, strServer, strPath);
    CString strFolder;
    CString strName;
    SplitFTPPath(strPath, strFolder, strName);
    // The URL, server and file name are recorded before the cancel check, so they are filled even
    // for a cancelled operation.
    m_bFTP = TRUE;
    m_strURL = strURL;
    m_strServer = strServer;
    m_strFileName = strName;
    // A cancel here leaves *pResult at success; EndFTPOperation turns it into resultCancelled.
    if (m_bCancelled)
        return false;
    pSession = CreateSession(pszProxy, this, pResult, kAgent, contextFTP, dwTimeoutSeconds);
    if (pSession == nullptr || m_bCancelled)
        return false;
    pConnection = OpenFTPConnection(pSession, strServer, pszUserName, pszPassword, nPort, bPassive, pResult);
    // On false the session, and a connection opened before a cancel, are still handed back for
    // EndFTPOperation to release.
    return *pResult == resultSuccess && pConnection != nullptr && !m_bCancelled;
}

int CKoWinInetFunctions::EndFTPOperation(CKoWinInetInternetSession* pSession, CFtpConnection* pConnection,
                                         CInternetFile* pFile, int nResult)
{
    // Deleting null does nothing, so every step a failed start skipped is passed here safely.
    delete pFile;
    delete pConnection;
    if (pSession != nullptr) {
        if (nResult == resultSuccess && pSession->m_bAbort)
            nResult = resultCancelled;
        // The status callback is switched off before Close, so closing the session sends no more
        // notifications to this object.
        pSession->EnableStatusCallback(FALSE);
        pSession->Close();
        delete pSession;
    }
    // The object's own cancel is checked after the session's abort; both only replace a success.
    if (nResult == resultSuccess && m_bCancelled)
        nResult = resultCancelled;
    // The cancel error number overwrites any error recorded earlier, also for a 9 that came in
    // from the caller.
    if (nResult == resultCancelled)
        m_dwErrorNumber = kErrorCancelled;
    return nResult;
}

int CKoWinInetFunctions::DownloadFTP(const char* pszURL, const char* pszDestination, const char* pszUserName,
                                     const char* pszPassword, const char* pszProxy, WORD nPort,
                                     DWORD dwTimeoutSeconds, int nTransferMode, BOOL bPassive)
{
    CKoWinInetInternetSession* pSession = nullptr;
    CFtpConnection* pConnection = nullptr;
    CString strPath;
    int nResult = resultSuccess;
    CInternetFile* pFile = nullptr;
    if (StartFTPOperation(pszURL, pszUserName, pszPassword, pszProxy, nPort, dwTimeoutSeconds, bPassive, pSession,
                          pConnection, strPath, &nResult)) {
        CString strFolder;
        CString strName;
        // The path is split again because StartFTPOperation does not hand back its split.
        SplitFTPPath(strPath, strFolder, strName);
        // A failed search does not stop the download; the total is then 0.
        const uint64_t nTotal = FindFTPFileSize(pConnection, strPath, nullptr);
        if (!m_bCancelled)
            pFile = OpenFTPFile(pSession, pConnection, strName, strFolder, nTransferMode, &nResult);
        // ReadToFile runs only with an open file, a success so far and no cancel.
        if (nResult == resultSuccess && pFile != nullptr && !m_bCancelled)
            nResult = ReadToFile(pFile, pszDestination, nTotal);
    }
    // Runs on every path, including a failed start, with whatever handles exist.
    return EndFTPOperation(pSession, pConnection, pFile, nResult);
}

int CKoWinInetFunctions::GetFTPFileSize(const char* pszURL, int64_t* pnSize, const char* pszUserName,
                                        const char* pszPassword, const char* pszProxy, WORD nPort,
                                        DWORD dwTimeoutSeconds, BOOL bPassive)
{
    // Returns before anything is touched, not even the error state.
    if (pnSize == nullptr)
        return resultNoSizePlace;
    *pnSize = -1;
    CKoWinInetInternetSession* pSession = nullptr;
    CFtpConnection* pConnection = nullptr;
    CString strPath;
    int nResult = resultSuccess;
    if (StartFTPOperation(pszURL, pszUserName, pszPassword, pszProxy, nPort, dwTimeoutSeconds, bPassive, pSession,
                          pConnection, strPath, &nResult)) {
        BOOL bFound = FALSE;
        const uint64_t nSize = FindFTPFileSize(pConnection, strPath, &bFound);
        // A file not found keeps the -1 set above while the result stays success.
        if (bFound)
            *pnSize = static_cast<int64_t>(nSize);
    }
    nResult = EndFTPOperation(pSession, pConnection, nullptr, nResult);
    // Any failure or cancel forces -1, even after a found size: a file of 1234 bytes found just
    // before m_bCancelled was set gives result 9 and -1.
    if (nResult != resultSuccess)
        *pnSize = -1;
    return nResult;
}
