// The Internet transfer object: its state, result codes and notification texts.
#include "util/KoWinInetFunctions.h"

CKoWinInetFunctions::CKoWinInetFunctions() = default;

bool CKoWinInetFunctions::OnProgress(uint64_t /*nTotal*/, uint64_t /*nDone*/, double /*dRate*/,
                                     uint32_t /*nSecondsLeft*/, const CString& /*strTimeLeft*/,
                                     const CString& /*strStatus*/)
{
    // Always true; subclasses replace it to show progress.
    return true;
}

void CKoWinInetFunctions::ResetErrorState()
{
    m_dwErrorNumber = 0;
    // Starts at 200, so StatusToResult on the untouched state gives resultSuccess.
    m_nHTTPStatus = 200;
    m_strServerResponseText.Empty();
    m_strErrorText.Empty();
    m_dwServerResponseCode = 0;
    m_createdFolders.RemoveAll();
}

int CKoWinInetFunctions::StatusToResult(int nHTTPStatus)
{
    switch (nHTTPStatus) {
    case 200: return resultSuccess;
    case 400: return resultStatus400;
    case 403: return resultStatus403;
    case 404: return resultStatus404;
    case 500: return resultStatus500;
    case 503: return resultStatus503;
    default: return resultBadStatus;
    }
}

const char* CKoWinInetFunctions::StatusNotificationText(DWORD dwStatus, DWORD_PTR dwContext)
{
    // Handle notifications are shown for the FTP sessions only.
    const bool bHandleContext = dwContext == 4 || dwContext == 5;
    switch (dwStatus) {
    case 10: return "Resolving host name.";
    case 11: return "Host name resolved.";
    case 20: return "Connecting to server.";
    case 21: return "Connected to server.";
    case 50: return "Closing connection to server.";
    case 51: return "Connection closed with server.";
    case 60: return bHandleContext ? "Creating handle." : nullptr;
    case 70: return bHandleContext ? "Closing handle." : nullptr;
    case 100: return "Request Complete..";
    case 110: return "Redirecting.";
    default: return nullptr;
    }
}

bool CKoWinInetFunctions::ParseContentLength(const char* pszValue, uint64_t& nLength)
{
    // Cleared first, so every false answer leaves 0.
    nLength = 0;
    if (pszValue == nullptr)
        return false;
    while (*pszValue == ' ' || *pszValue == '\t')
        ++pszValue;
    // At least one digit must follow the blanks; a sign or an empty value fails.
    if (*pszValue < '0' || *pszValue > '9')
        return false;
    uint64_t nValue = 0;
    for (; *pszValue >= '0' && *pszValue <= '9'; ++pszValue) {
        const uint64_t nDigit = static_cast<uint64_t>(*pszValue - '0');
        // Rejects the digit that would pass 64 bits: "18446744073709551615" is accepted,
        // "18446744073709551616" fails at its last digit.
        if (nValue > (UINT64_MAX - nDigit) / 10)
            return false;
        nValue = nValue * 10 + nDigit;
    }
    while (*pszValue == ' ' || *pszValue == '\t')
        ++pszValue;
    // Only trailing blanks may follow the digits, so "12a" or "12 3" fails.
    if (*pszValue != '\0')
        return false;
    nLength = nValue;
    return true;
}
