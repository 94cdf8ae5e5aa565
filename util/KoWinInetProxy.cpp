/*
 * Turns a proxy script's answer into transfer attempts. SplitAttemptList cuts the answer at
 * semicolons into items, and ApplyProxyEntry fills one attempt from an item. An item is a keyword
 * followed by an address: DIRECT clears the proxy, PROXY gives an http proxy unless the address
 * already names a scheme, and SOCKS or SOCKS4 gives a socks= entry.
 */
#include "util/KoWinInetFunctions.h"

#include "util/KoDelimitedString.h"

namespace {

constexpr const char* kBlanks = " \t";

// The keyword of an item: its text up to the first blank.
CString Keyword(const CString& strItem)
{
    return strItem.SpanExcluding(kBlanks);
}

// The address after the keyword, without blanks around it.
CString Address(const CString& strItem)
{
    CString strAddress = strItem.Mid(Keyword(strItem).GetLength());
    return strAddress.Trim(kBlanks);
}

}  // namespace

std::vector<CString> CKoWinInetFunctions::SplitAttemptList(const CString& strList, const CString& strURL)
{
    // A list equal to the URL, which is what DetectProxy returns when no script answers, yields
    // that URL as the single attempt.
    if (strList == strURL)
        return {strURL};
    std::vector<CString> items;
    const CKoDelimitedString split(strList, ";", FALSE, FALSE);
    for (int i = 0; i < split.GetCount(); ++i) {
        CString strItem = split.GetItem(i);
        strItem.TrimLeft(kBlanks);
        if (!strItem.IsEmpty())
            items.push_back(strItem);
    }
    return items;
}

bool CKoWinInetFunctions::ApplyProxyEntry(const CString& strItem, const CString& strBaseURL,
                                          const CString& strProxyServer, WORD nPort, ProxyAttempt& attempt)
{
    // The attempt starts from the given settings, so an item equal to the base URL leaves them
    // unchanged.
    attempt.strURL = strBaseURL;
    attempt.strProxy = strProxyServer;
    attempt.nPort = nPort;
    if (strItem == strBaseURL)
        return true;
    const CString strKeyword = Keyword(strItem);
    if (strKeyword.CompareNoCase("DIRECT") == 0) {
        attempt.strProxy.Empty();
        return true;
    }
    const CString strAddress = Address(strItem);
    // A PROXY or SOCKS item without an address is rejected, and so is any unknown keyword.
    if (strAddress.IsEmpty())
        return false;
    if (strKeyword.CompareNoCase("PROXY") == 0) {
        attempt.strProxy = strAddress.Find("://") < 0 ? "http://" + strAddress : strAddress;
        return true;
    }
    if (strKeyword.CompareNoCase("SOCKS") == 0 || strKeyword.CompareNoCase("SOCKS4") == 0) {
        attempt.strProxy = "socks=" + strAddress;
        return true;
    }
    return false;
}
