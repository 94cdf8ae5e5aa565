// The URL splitter: services, default and written ports, user parts, IPv6 hosts, and the
// addresses it refuses.
#include "platform/classlib/parseurl.h"

#include <gtest/gtest.h>

namespace {

// One address with the return value it must give and the four outputs it must leave.
struct ParseCase {
    const char* pszURL;
    BOOL bParsed;
    DWORD dwService;
    const char* pszServer;
    const char* pszObject;
    WORD nPort;
};

// These rows show the rules: a missing path gives "/", and a query alone becomes "/?q"; user parts
// up to the last '@' and a "#" fragment are dropped; IPv6 hosts lose their brackets; an empty port
// means the scheme's default; ports 0, 65536 and non-digits are refused; the scheme matches in any
// case, while the host keeps its case.
const ParseCase kCases[] = {
    {"http://example.test", TRUE, AFX_INET_SERVICE_HTTP, "example.test", "/", 80},
    {"HTTP://Example.test/a/b.zip", TRUE, AFX_INET_SERVICE_HTTP, "Example.test", "/a/b.zip", 80},
    {"https://h:8443/x?y=1&z=2", TRUE, AFX_INET_SERVICE_HTTPS, "h", "/x?y=1&z=2", 8443},
    {"https://h?q", TRUE, AFX_INET_SERVICE_HTTPS, "h", "/?q", 443},
    {"ftp://user:pw@files.test/pub/f.bin", TRUE, AFX_INET_SERVICE_FTP, "files.test", "/pub/f.bin", 21},
    {"http://a@b@host:81/p#frag", TRUE, AFX_INET_SERVICE_HTTP, "host", "/p", 81},
    {"http://[::1]:8080/v6", TRUE, AFX_INET_SERVICE_HTTP, "::1", "/v6", 8080},
    {"http://[::1]/v6", TRUE, AFX_INET_SERVICE_HTTP, "::1", "/v6", 80},
    {"http://127.0.0.1:/empty-port", TRUE, AFX_INET_SERVICE_HTTP, "127.0.0.1", "/empty-port", 80},
    {"gopher://h/x", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
    {"example.test/x", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
    {"://h/x", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
    {"http:///x", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
    {"http://h:0/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
    {"http://h:65536/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
    {"http://h:8o/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
    {"http://[::1/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
    {"http://[::1]x/", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
    {"", FALSE, AFX_INET_SERVICE_UNK, "", "", 0},
};

TEST(ParseURL, Cases)
{
    for (const ParseCase& c : kCases) {
        // Outputs start as non-defaults, so the failing rows show that a refused address resets
        // them to UNK, empty strings and 0.
        DWORD dwService = 99;
        CString strServer = "old";
        CString strObject = "old";
        WORD nPort = 99;
        EXPECT_EQ(AfxParseURL(c.pszURL, dwService, strServer, strObject, nPort), c.bParsed) << c.pszURL;
        EXPECT_EQ(dwService, c.dwService) << c.pszURL;
        EXPECT_STREQ(strServer, c.pszServer) << c.pszURL;
        EXPECT_STREQ(strObject, c.pszObject) << c.pszURL;
        EXPECT_EQ(nPort, c.nPort) << c.pszURL;
    }
}

TEST(ParseURL, NullIsRefused)
{
    DWORD dwService = 0;
    CString strServer;
    CString strObject;
    WORD nPort = 0;
    // A null address is refused without a crash; its outputs are not checked.
    EXPECT_FALSE(AfxParseURL(nullptr, dwService, strServer, strObject, nPort));
}

}  // namespace
