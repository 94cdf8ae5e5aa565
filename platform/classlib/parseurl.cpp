// The class library's URL splitter.
#include "platform/classlib/parseurl.h"

namespace {

// A supported scheme: its lower-case name, the service it maps to, and the port used when the
// address names none.
struct Scheme {
    const char* pszName;
    DWORD dwService;
    WORD nPort;
};

constexpr Scheme kSchemes[] = {
    {"ftp", AFX_INET_SERVICE_FTP, 21},
    {"http", AFX_INET_SERVICE_HTTP, 80},
    {"https", AFX_INET_SERVICE_HTTPS, 443},
};

// The port's digits as a number from 1 to 65535; 0 when they are not one.
WORD ParsePort(const CString& strDigits)
{
    // More than five digits cannot be in range, and the limit also keeps the accumulator from
    // overflowing.
    if (strDigits.IsEmpty() || strDigits.GetLength() > 5)
        return 0;
    long nValue = 0;
    for (int i = 0; i < strDigits.GetLength(); ++i) {
        const char ch = strDigits[i];
        if (ch < '0' || ch > '9')
            return 0;
        nValue = nValue * 10 + (ch - '0');
    }
    // For example, "8080" gives 8080, while "0" and "65536" give 0, which the caller treats as
    // malformed.
    return nValue >= 1 && nValue <= 65535 ? static_cast<WORD>(nValue) : 0;
}

// Splits "host[:port]" (the host may be a bracketed IPv6 address); false when it is malformed.
bool SplitHostPort(const CString& strHostPort, CString& strHost, WORD& nPort)
{
    int nHostEnd = 0;
    if (strHostPort.Left(1) == "[") {
        const int nClose = strHostPort.Find(']');
        if (nClose < 0)
            return false;
        // For "[::1]:8080", the host is "::1" and nHostEnd is 5, the position of the colon.
        strHost = strHostPort.Mid(1, nClose - 1);
        nHostEnd = nClose + 1;
        // Only a colon may follow the closing bracket, so "[::1]x" is rejected.
        if (nHostEnd < strHostPort.GetLength() && strHostPort[nHostEnd] != ':')
            return false;
    } else {
        // Without brackets, the first colon splits host from port, so "a:b:c" gives host "a" and
        // digits "b:c", which ParsePort rejects.
        nHostEnd = strHostPort.Find(':');
        if (nHostEnd < 0)
            nHostEnd = strHostPort.GetLength();
        strHost = strHostPort.Left(nHostEnd);
    }
    if (strHost.IsEmpty())
        return false;
    if (nHostEnd < strHostPort.GetLength()) {
        const CString strDigits = strHostPort.Mid(nHostEnd + 1);
        // A trailing colon with no digits, as in "host:", keeps the port the caller passed in.
        if (!strDigits.IsEmpty()) {
            nPort = ParsePort(strDigits);
            if (nPort == 0)
                return false;
        }
    }
    return true;
}

}  // namespace

BOOL AfxParseURL(const char* pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject, WORD& nPort)
{
    dwServiceType = AFX_INET_SERVICE_UNK;
    strServer.Empty();
    strObject.Empty();
    nPort = 0;
    const CString strURL(pstrURL);
    const int nSchemeEnd = strURL.Find("://");
    // A result of 0 means "://" with nothing before it, which is rejected like a missing
    // separator.
    if (nSchemeEnd <= 0)
        return FALSE;
    const CString strScheme = strURL.Left(nSchemeEnd);
    const Scheme* pScheme = nullptr;
    // The names are distinct, so at most one entry matches even though the loop does not break.
    for (const Scheme& scheme : kSchemes) {
        if (strScheme.CompareNoCase(scheme.pszName) == 0)
            pScheme = &scheme;
    }
    if (pScheme == nullptr)
        return FALSE;
    const CString strRest = strURL.Mid(nSchemeEnd + 3);
    int nAuthorityEnd = strRest.FindOneOf("/?#");
    if (nAuthorityEnd < 0)
        nAuthorityEnd = strRest.GetLength();
    CString strAuthority = strRest.Left(nAuthorityEnd);
    // The last '@' is used, so user info that itself contains '@' is dropped whole.
    const int nAt = strAuthority.ReverseFind('@');
    if (nAt >= 0)
        strAuthority = strAuthority.Mid(nAt + 1);
    CString strHost;
    // Seeded with the scheme's default port, which SplitHostPort overwrites only when the address
    // has port digits.
    WORD nHostPort = pScheme->nPort;
    if (!SplitHostPort(strAuthority, strHost, nHostPort))
        return FALSE;
    CString strPath = strRest.Mid(nAuthorityEnd);
    const int nFragment = strPath.Find('#');
    if (nFragment >= 0)
        strPath = strPath.Left(nFragment);
    // Forces a leading slash: an empty path becomes "/" and "?q" becomes "/?q".
    if (strPath.Left(1) != "/")
        strPath = "/" + strPath;
    // The outputs are written only after every check has passed, so any failure leaves them as
    // emptied at the top.
    dwServiceType = pScheme->dwService;
    strServer = strHost;
    strObject = strPath;
    nPort = nHostPort;
    return TRUE;
}
