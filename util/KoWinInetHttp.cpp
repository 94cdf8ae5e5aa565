// The portable rules of the HTTP operations: schemes, form encoding and redirect targets.
#include "util/KoWinInetFunctions.h"

namespace {

// The length of the URL's scheme with its "://", 0 when the URL has none.
int SchemeLength(const CString& strURL)
{
    // Find gives the first "://", and a position of 0 or -1 means an empty scheme or none.
    const int nEnd = strURL.Find("://");
    if (nEnd <= 0)
        return 0;
    for (int i = 0; i < nEnd; ++i) {
        const char ch = strURL[i];
        const bool bLetter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        const bool bOther = (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.';
        if (!bLetter && !(i > 0 && bOther))
            return 0;
    }
    return nEnd + 3;
}

}  // namespace

CString CKoWinInetFunctions::AddScheme(const CString& strURL, bool bSecure)
{
    if (SchemeLength(strURL) != 0)
        return strURL;
    return (bSecure ? "https://" : "http://") + strURL;
}

CString CKoWinInetFunctions::URLEncode(const CString& strText)
{
    CString strEncoded;
    for (int i = 0; i < strText.GetLength(); ++i) {
        // Unsigned so that a byte such as 0xE9 formats as "%e9" and not as a sign-extended value.
        const unsigned char ch = static_cast<unsigned char>(strText[i]);
        // Only ASCII letters and digits pass, so a space becomes "%20" and "-" becomes "%2d".
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'))
            strEncoded += static_cast<char>(ch);
        else
            strEncoded.AppendFormat("%%%02x", ch);
    }
    return strEncoded;
}

CString CKoWinInetFunctions::EncodeFormData(const FormValues& values)
{
    // An empty set still encodes as one empty pair.
    if (values.empty())
        return "=";
    CString strEncoded;
    for (const auto& [strName, strValue] : values) {
        if (!strEncoded.IsEmpty())
            strEncoded += '&';
        // A pair ("a b", "1") becomes "a%20b=1".
        strEncoded += URLEncode(strName) + "=" + URLEncode(strValue);
    }
    return strEncoded;
}

CString CKoWinInetFunctions::ResolveRedirect(const CString& strBaseURL, const CString& strLocation)
{
    CString strTarget = strLocation;
    strTarget.Trim(" \t");
    if (SchemeLength(strTarget) != 0)
        return strTarget;
    const int nBaseScheme = SchemeLength(strBaseURL);
    if (strTarget.Left(2) == "//")
        return strBaseURL.Left(nBaseScheme - 2) + strTarget;
    // The first "/", "?" or "#" after the scheme ends the host part.
    int nAuthorityEnd = -1;
    for (int i = nBaseScheme; i < strBaseURL.GetLength() && nAuthorityEnd < 0; ++i) {
        const char ch = strBaseURL[i];
        if (ch == '/' || ch == '?' || ch == '#')
            nAuthorityEnd = i;
    }
    if (nAuthorityEnd < 0)
        nAuthorityEnd = strBaseURL.GetLength();
    const CString strOrigin = strBaseURL.Left(nAuthorityEnd);
    if (strTarget.Left(1) == "/")
        return strOrigin + strTarget;
    CString strPath = strBaseURL.Mid(nAuthorityEnd);
    const int nQuery = strPath.FindOneOf("?#");
    if (nQuery >= 0)
        strPath = strPath.Left(nQuery);
    const int nSlash = strPath.ReverseFind('/');
    strPath = nSlash >= 0 ? strPath.Left(nSlash + 1) : CString("/");
    return strOrigin + strPath + strTarget;
}
