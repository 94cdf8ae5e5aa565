// The Internet transfer object over the system's internet API: sessions, the read loops, the
// connection state and the error texts.
#include <windows.h>
#include <wininet.h>

#include <cstdio>
#include <new>

#include "platform/classlib/file.h"
#include "platform/classlib/internet.h"
#include "util/KoWinInetFunctions.h"
#include "util/KoWinInetInternetSession_win.h"
#include "util/ReplaceFile.h"

namespace {

// Size of each Read call in ReadToFile and ReadToMemory and of the stack buffer both use, so one
// read returns at most this many bytes.
constexpr UINT kReadPieceBytes = 1024;

// The system's message for an error number, from the given module's table as well when it has one.
CString SystemMessage(DWORD dwError, HMODULE hModule)
{
    char* pszBuffer = nullptr;
    DWORD dwFlags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
    if (hModule != nullptr)
        dwFlags |= FORMAT_MESSAGE_FROM_HMODULE;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its pointer
    // through the buffer argument, which is why the address of pszBuffer is passed and LocalFree
    // follows.
    const DWORD dwLength = ::FormatMessageA(dwFlags, hModule, dwError, 0x400, reinterpret_cast<char*>(&pszBuffer), 0,
                                            nullptr);
    CString strText;
    // A zero length means no message was found, and the result is then an empty string.
    if (dwLength != 0 && pszBuffer != nullptr)
        strText = CString(pszBuffer, static_cast<int>(dwLength));
    if (pszBuffer != nullptr)
        ::LocalFree(pszBuffer);
    return strText;
}

// Result 5: the destination cannot be opened, with the system's error and the first line of its
// message ("Unknown error." without one).
int DestinationFailure(CKoWinInetFunctions& transfer, DWORD dwError)
{
    transfer.m_dwErrorNumber = dwError;
    transfer.m_strErrorText = SystemMessage(dwError, nullptr);
    // Only the text before the first carriage return is kept, so a message ending in "\r\n" loses
    // its line end.
    const int nReturn = transfer.m_strErrorText.Find('\r');
    if (nReturn >= 0)
        transfer.m_strErrorText = transfer.m_strErrorText.Left(nReturn);
    // An error number with no system message still gets a readable text.
    if (transfer.m_strErrorText.IsEmpty())
        transfer.m_strErrorText = "Unknown error.";
    return CKoWinInetFunctions::resultNoDestination;
}

}  // namespace

bool CKoWinInetFunctions::UpdateTransferRate(KoTransferRate& rate, uint64_t nBytes)
{
    // GetTickCount's millisecond counter is the clock, and the returned bool decides whether the
    // caller sends a progress report for this piece.
    return rate.Update(nBytes, ::GetTickCount());
}

void CKoWinInetFunctions::ReportStart(uint64_t nTotal)
{
    // The opening report has the total, nothing done, a zero rate and "00:00" left.
    OnProgress(nTotal, 0, 0.0, 0, CString("00:00"), CString());
}

void CKoWinInetFunctions::ReportEnd(uint64_t nTotal, const KoTransferRate& rate)
{
    // The closing report gives done equal to nTotal and the last measured rate, whatever count was
    // actually read.
    OnProgress(nTotal, nTotal, rate.m_dRate, 0, CString("00:00"), CString());
}

BOOL CKoWinInetFunctions::GetConnectionState()
{
    // Cleared first so that, when not connected, every flag reads 0 instead of keeping values from
    // an earlier call.
    m_dwModem = m_dwLAN = m_dwProxy = m_dwRasInstalled = m_dwOffline = m_dwConfigured = 0;
    DWORD dwFlags = 0;
    const BOOL bConnected = ::InternetGetConnectedState(&dwFlags, 0);
    if (bConnected) {
        // Each field holds the masked bit itself, not 0 or 1, so a set flag is simply nonzero.
        m_dwModem = dwFlags & INTERNET_CONNECTION_MODEM;
        m_dwLAN = dwFlags & INTERNET_CONNECTION_LAN;
        m_dwProxy = dwFlags & INTERNET_CONNECTION_PROXY;
        m_dwRasInstalled = dwFlags & INTERNET_RAS_INSTALLED;
        m_dwOffline = dwFlags & INTERNET_CONNECTION_OFFLINE;
        m_dwConfigured = dwFlags & INTERNET_CONNECTION_CONFIGURED;
    }
    return bConnected;
}

CString CKoWinInetFunctions::GetErrorText(DWORD dwError)
{
    HMODULE hInternetModule = nullptr;
    // Errors from 12000 to 12175 also look in WinINet.dll's message table, loaded as data only for
    // this lookup and released right after.
    if (dwError >= 12000 && dwError <= 12175)
        hInternetModule = ::LoadLibraryExA("WinINet.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    CString strText = SystemMessage(dwError, hInternetModule);
    if (hInternetModule != nullptr)
        ::FreeLibrary(hInternetModule);
    return strText;
}

CKoWinInetInternetSession* CKoWinInetFunctions::CreateSession(const char* pszProxy, CKoWinInetFunctions* pOwner,
                                                              int* pResult, const char* pszAgent, DWORD_PTR dwContext,
                                                              DWORD dwTimeoutSeconds)
{
    // Without a place for the result nothing is created.
    if (pResult == nullptr)
        return nullptr;
    *pResult = resultSuccess;
    // An empty proxy string counts as none, and the session then uses the preconfigured settings.
    const bool bProxy = pszProxy != nullptr && *pszProxy != '\0';
    CKoWinInetInternetSession* pSession = nullptr;
    try {
        pSession = new CKoWinInetInternetSession(
            pszAgent, dwContext, bProxy ? INTERNET_OPEN_TYPE_PROXY : INTERNET_OPEN_TYPE_PRECONFIG,
            bProxy ? pszProxy : nullptr);
    } catch (const CInternetException& e) {
        RecordInternetError(e);
        m_strErrorText.Format("Could not create Internet session: %lu", static_cast<unsigned long>(m_dwErrorNumber));
        *pResult = resultNoSession;
        return nullptr;
    } catch (const std::bad_alloc&) {
        *pResult = resultNoSession;
        return nullptr;
    }
    // The caller owns the returned session and must delete it.
    pSession->m_pOwner = pOwner;
    // Zero keeps the session's default timeouts.
    if (dwTimeoutSeconds != 0) {
        // Seconds become milliseconds, so 30 gives 30000, and the same value bounds connecting,
        // receiving and sending.
        const DWORD dwMilliseconds = dwTimeoutSeconds * 1000;
        pSession->SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, dwMilliseconds);
        pSession->SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, dwMilliseconds);
        pSession->SetOption(INTERNET_OPTION_SEND_TIMEOUT, dwMilliseconds);
    }
    return pSession;
}

void CKoWinInetFunctions::RecordInternetError(const CInternetException& e)
{
    // The error number is always recorded and the server text always cleared, but the response
    // code changes only for the extended error.
    m_dwErrorNumber = e.m_dwError;
    m_strServerResponseText.Empty();
    if (e.m_dwError != ERROR_INTERNET_EXTENDED_ERROR)
        return;
    m_dwServerResponseCode = 0;
    char szResponse[1024] = {};
    DWORD dwLength = sizeof(szResponse);
    DWORD dwCode = 0;
    // If the fetch fails, the code stays 0 and the text stays empty.
    if (::InternetGetLastResponseInfoA(&dwCode, szResponse, &dwLength)) {
        m_dwServerResponseCode = dwCode;
        // A reported length that fills the buffer gives an empty text, not a cut one.
        m_strServerResponseText = CString(szResponse, static_cast<int>(dwLength < sizeof(szResponse) ? dwLength : 0));
    }
}

uint64_t CKoWinInetFunctions::GetContentLength(CHttpFile* pRequest, BOOL* pbFound)
{
    // pbFound is FALSE on every path but a parsed header, so 0 with FALSE means an unknown length,
    // not an empty body.
    if (pbFound != nullptr)
        *pbFound = FALSE;
    if (pRequest == nullptr)
        return 0;
    char szValue[32] = {};
    // One byte is kept back so the value stays null-terminated.
    DWORD dwLength = sizeof(szValue) - 1;
    if (!pRequest->QueryInfo(HTTP_QUERY_CONTENT_LENGTH, szValue, &dwLength))
        return 0;
    uint64_t nLength = 0;
    if (!ParseContentLength(szValue, nLength))
        return 0;
    if (pbFound != nullptr)
        *pbFound = TRUE;
    return nLength;
}

int CKoWinInetFunctions::ReadToFile(CInternetFile* pFile, const char* pszDestination, uint64_t nTotal)
{
    if (pFile == nullptr || pszDestination == nullptr || *pszDestination == '\0')
        return resultReadFailed;
    // A destination that the finished file could not replace (a folder, a read-only file) fails
    // before any of the body is read.
    if (!CanReplaceFile(pszDestination))
        return DestinationFailure(*this, ::GetLastError());
    // Written into a new file of its own beside the destination, which it replaces only when whole.
    const CString strTemp = CreateFileBeside(pszDestination);
    // An empty name means the file beside the destination could not be made.
    const bool bCreated = !strTemp.IsEmpty();
    CFile file;
    CFileException openError;
    if (!bCreated || !file.Open(strTemp, CFile::modeWrite | CFile::shareDenyWrite, &openError)) {
        // The open's own OS error is preferred, and the thread's last error is used when the file
        // was not created or the exception carries none.
        const DWORD dwError = bCreated && openError.m_lOsError > 0 ? static_cast<DWORD>(openError.m_lOsError)
                                                                   : ::GetLastError();
        // The new file is deleted so no empty leftover stays beside the destination.
        if (bCreated)
            std::remove(strTemp);
        return DestinationFailure(*this, dwError);
    }
    int nResult = resultSuccess;
    KoTransferRate rate;
    // A transfer already cancelled skips the start report and the loop, and ends below as
    // resultCancelled.
    if (!m_bCancelled) {
        ReportStart(nTotal);
        rate.Start(nTotal, ::GetTickCount());
    }
    BYTE buffer[kReadPieceBytes];
    while (!m_bCancelled) {
        UINT nRead = 0;
        if (!ReadPiece(pFile, buffer, nRead)) {
            nResult = resultReadFailed;
            break;
        }
        // A zero-byte read ends the body, and a cancel seen during the read drops that piece
        // unwritten.
        if (m_bCancelled || nRead == 0)
            break;
        try {
            file.Write(buffer, nRead);
        } catch (const CFileException& e) {
            RecordWriteError(e);
            nResult = resultWriteFailed;
            break;
        }
        // Progress goes out only when the rate object says a report is due, not after every piece.
        if (UpdateTransferRate(rate, nRead))
            OnProgress(nTotal, rate.m_nDone, rate.m_dRate, rate.m_nSecondsLeft, rate.m_strTimeLeft, CString());
    }
    // Closed before the rename so the data is written out and the handle released.
    try {
        file.Close();
    } catch (const CFileException& e) {
        // A close error counts only when the body was otherwise complete, so an earlier error
        // keeps its own text.
        if (nResult == resultSuccess && !m_bCancelled) {
            RecordWriteError(e);
            nResult = resultWriteFailed;
        }
    }
    if (nResult == resultSuccess && !m_bCancelled) {
        // The destination is replaced only by a complete, closed file.
        if (ReplaceFileByRename(strTemp, pszDestination)) {
            ReportEnd(nTotal, rate);
            return resultSuccess;
        }
        m_dwErrorNumber = ::GetLastError();
        // The text uses the access-denied cause with the system error, in the same "cause-OS
        // error" shape as RecordWriteError.
        m_strErrorText.Format("Error writing the destination file: %d-%lu", CFileException::accessDenied,
                              static_cast<unsigned long>(m_dwErrorNumber));
        nResult = resultWriteFailed;
    }
    // Every path reaching here deletes the new file.
    std::remove(strTemp);
    // Reaching here with success can only mean a cancel, while failures pass through unchanged.
    return nResult == resultSuccess ? resultCancelled : nResult;
}

// One piece of the body; a failure is recorded with its text.
bool CKoWinInetFunctions::ReadPiece(CInternetFile* pFile, BYTE* pBuffer, UINT& nRead)
{
    try {
        // Read returns 0 at the end of the body.
        nRead = pFile->Read(pBuffer, kReadPieceBytes);
        return true;
    } catch (const CInternetException& e) {
        RecordInternetError(e);
        m_strErrorText.Format("Error downloading file: %lu", static_cast<unsigned long>(m_dwErrorNumber));
        return false;
    }
}

void CKoWinInetFunctions::RecordWriteError(const CFileException& e)
{
    // The error number holds the class library's cause code, and the OS error appears only in the
    // text.
    m_dwErrorNumber = static_cast<DWORD>(e.m_cause);
    m_strErrorText.Format("Error writing the destination file: %d-%ld", e.m_cause, static_cast<long>(e.m_lOsError));
}

int CKoWinInetFunctions::ReadToMemory(CByteArray* pData, CHttpFile* pRequest, uint64_t nTotal)
{
    if (pData == nullptr || pRequest == nullptr)
        return resultReadFailed;
    int nResult = resultSuccess;
    KoTransferRate rate;
    // Unlike ReadToFile, the start report is sent even when a cancel is already set.
    ReportStart(nTotal);
    rate.Start(nTotal, ::GetTickCount());
    BYTE buffer[kReadPieceBytes];
    UINT nRead = 0;
    // At least one piece is read even when already cancelled, and that piece is dropped at the
    // check below.
    do {
        if (!ReadPiece(pRequest, buffer, nRead)) {
            nResult = resultReadFailed;
            break;
        }
        if (m_bCancelled || nRead == 0)
            break;
        try {
            for (UINT i = 0; i < nRead; ++i)
                pData->Add(buffer[i]);
        } catch (const std::bad_alloc&) {
            m_strErrorText = "Memory error while downloading file.";
            nResult = resultOutOfMemory;
            break;
        }
        if (UpdateTransferRate(rate, nRead))
            OnProgress(nTotal, rate.m_nDone, rate.m_dRate, rate.m_nSecondsLeft, rate.m_strTimeLeft, CString());
    } while (nResult == resultSuccess && !m_bCancelled);
    // The end report follows only a complete, uncancelled read.
    if (nResult == resultSuccess && !m_bCancelled)
        ReportEnd(nTotal, rate);
    // A cancel after good pieces gives resultCancelled, but a read or memory failure keeps its own
    // result even when cancelled.
    return nResult == resultSuccess && m_bCancelled ? resultCancelled : nResult;
}
