// Attempt lists split into items, and each item turned into the URL, proxy and port of an attempt.

#include "util/KoWinInetFunctions.h"

#include <gtest/gtest.h>

namespace {

CString Joined(const std::vector<CString>& items)
{
    CString str;
    for (const CString& strItem : items)
        str += "[" + strItem + "]";
    return str;
}

TEST(KoProxyAttempts, SplitsDetectedListsAndKeepsTheUrlWhole)
{
    const CString strURL = "http://example.org/a;b?x=1;y=2";
    const struct {
        const char* pszList;
        const char* pszItems;
    } cases[] = {
        // No detection ran, or it found nothing: the URL, ";" and all, is the one attempt.
        {"http://example.org/a;b?x=1;y=2", "[http://example.org/a;b?x=1;y=2]"},
        {"PROXY p1:8080; PROXY p2:3128; DIRECT", "[PROXY p1:8080][PROXY p2:3128][DIRECT]"},
        {"PROXY p1:8080;;DIRECT;", "[PROXY p1:8080][DIRECT]"},
        {" \tSOCKS s:1080 ;  ; DIRECT", "[SOCKS s:1080 ][DIRECT]"},
        {";", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Joined(CKoWinInetFunctions::SplitAttemptList(c.pszList, strURL)), c.pszItems) << c.pszList;
}

TEST(KoProxyAttempts, TurnsItemsIntoAttempts)
{
    const CString strBase = "https://example.org/f.zip";
    const struct {
        const char* pszItem;
        const char* pszGivenProxy;
        bool bUsed;
        const char* pszURL;
        const char* pszProxy;
    } cases[] = {
        {"DIRECT", "", true, "https://example.org/f.zip", ""},
        {"direct", "http://given:81", true, "https://example.org/f.zip", ""},
        // An HTTP proxy is spoken to in plain HTTP, also for a secure URL.
        {"PROXY p1:8080", "", true, "https://example.org/f.zip", "http://p1:8080"},
        {"proxy   p2:3128  ", "", true, "https://example.org/f.zip", "http://p2:3128"},
        {"PROXY http://p3:8000", "", true, "https://example.org/f.zip", "http://p3:8000"},
        // SOCKS servers are named in the system's proxy syntax; the port of the server stays.
        {"SOCKS s1:1080", "", true, "https://example.org/f.zip", "socks=s1:1080"},
        {"socks4 s2:1081", "", true, "https://example.org/f.zip", "socks=s2:1081"},
        // The URL itself goes through the proxy the caller gave.
        {"https://example.org/f.zip", "http://given:81", true, "https://example.org/f.zip", "http://given:81"},
        // Nothing that could be tried: skipped.
        {"SOCKS5 s3:1080", "", false, "", ""},
        {"HTTPS p4:443", "", false, "", ""},
        {"PROXY", "", false, "", ""},
        {"SOCKS  ", "", false, "", ""},
        {"PROXYp5:8080", "", false, "", ""},
        {"http://elsewhere.org/", "", false, "", ""},
    };
    for (const auto& c : cases) {
        CKoWinInetFunctions::ProxyAttempt attempt;
        const bool bUsed = CKoWinInetFunctions::ApplyProxyEntry(c.pszItem, strBase, c.pszGivenProxy, 8443, attempt);
        EXPECT_EQ(bUsed, c.bUsed) << c.pszItem;
        if (!bUsed || !c.bUsed)
            continue;
        EXPECT_STREQ(attempt.strURL, c.pszURL) << c.pszItem;
        EXPECT_STREQ(attempt.strProxy, c.pszProxy) << c.pszItem;
        EXPECT_EQ(attempt.nPort, 8443) << c.pszItem;
    }
}

}  // namespace
