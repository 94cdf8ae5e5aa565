// The portable rules of the HTTP operations: schemes put in front only when missing, the form
// encoding of awkward bytes, and where a redirect leads.
#include <gtest/gtest.h>

#include "util/KoWinInetFunctions.h"

namespace {

using T = CKoWinInetFunctions;

TEST(KoWinInetHttp, AddSchemeOnlyWithoutScheme)
{
    const struct {
        const char* pszURL;
        bool bSecure;
        const char* pszExpected;
    } cases[] = {
        {"example.test/a", false, "http://example.test/a"},
        {"example.test/a", true, "https://example.test/a"},
        {"HTTP://example.test/a", false, "HTTP://example.test/a"},
        {"https://example.test/a", false, "https://example.test/a"},
        {"http://example.test/a", true, "http://example.test/a"},
        {"Ftp://example.test/a", false, "Ftp://example.test/a"},
        {"svn+ssh://h/x", false, "svn+ssh://h/x"},
        {"host:8080/x", false, "http://host:8080/x"},
        {"h/x?u=a://b", false, "http://h/x?u=a://b"},
        {"1x://h", false, "http://1x://h"},
        {"", false, "http://"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(T::AddScheme(c.pszURL, c.bSecure), c.pszExpected) << c.pszURL << " secure " << c.bSecure;
}

// Only ASCII letters and digits pass; every other byte, the unreserved "-_.~" included, becomes
// "%" and two lowercase hex digits, as a space becomes "%20".
TEST(KoWinInetHttp, URLEncodeKeepsOnlyLettersAndDigits)
{
    EXPECT_STREQ(T::URLEncode("AZaz09"), "AZaz09");
    EXPECT_STREQ(T::URLEncode("x y"), "x%20y");
    EXPECT_STREQ(T::URLEncode("-_.~"), "%2d%5f%2e%7e");
    EXPECT_STREQ(T::URLEncode("\xE9&=;;%+"), "%e9%26%3d%3b%3b%25%2b");
    // The length 3 puts the zero byte inside the string, so encoding goes by length and gives
    // "%00".
    EXPECT_STREQ(T::URLEncode(CString("a\0b", 3)), "a%00b");
}

TEST(KoWinInetHttp, EncodeFormDataFromPairs)
{
    // Even with no pairs the result is "=", not an empty string.
    EXPECT_STREQ(T::EncodeFormData({}), "=");
    EXPECT_STREQ(T::EncodeFormData({{"a", "1"}, {"b", "x y"}}), "a=1&b=x%20y");
    EXPECT_STREQ(T::EncodeFormData({{"a", ""}, {"", "v"}}), "a=&=v");
    // Separators inside names and values stay data.
    EXPECT_STREQ(T::EncodeFormData({{"k;;", "v;;"}, {"&", "="}}), "k%3b%3b=v%3b%3b&%26=%3d");
}

// An absolute location replaces the base, "//" keeps only the scheme, and "/" keeps scheme, host
// and port. A relative one replaces what follows the last "/" of the path and drops the query.
// Spaces around the location are trimmed, a "?" in the base ends the host, and an empty location
// gives the base's folder.
TEST(KoWinInetHttp, ResolveRedirect)
{
    const struct {
        const char* pszBase;
        const char* pszLocation;
        const char* pszExpected;
    } cases[] = {
        {"https://h:1/a/b?q", "http://other/x", "http://other/x"},
        {"https://h:1/a/b?q", "//other:2/x", "https://other:2/x"},
        {"https://h:1/a/b?q", "/status/200", "https://h:1/status/200"},
        {"https://h:1/a/b?q", "c?d", "https://h:1/a/c?d"},
        {"http://h/a/", " next ", "http://h/a/next"},
        {"http://h", "x", "http://h/x"},
        {"http://h?q/z", "x", "http://h/x"},
        {"http://h/p", "", "http://h/"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(T::ResolveRedirect(c.pszBase, c.pszLocation), c.pszExpected) << c.pszBase << " " << c.pszLocation;
}

}  // namespace
