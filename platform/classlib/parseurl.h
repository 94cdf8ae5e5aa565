// The class library's URL splitter: the service, the server, the object (path and query) and the
// port of an internet address. No Win32.
#pragma once

#include "platform/classlib/text.h"
#include "platform/classlib/types.h"

// The services an address can name.
enum : DWORD {
    AFX_INET_SERVICE_UNK = 0,
    AFX_INET_SERVICE_FTP = 1,
    AFX_INET_SERVICE_HTTP = 3,
    AFX_INET_SERVICE_HTTPS = 4,
};

// Splits "scheme://[user[:password]@]host[:port][/path][?query][#fragment]". The scheme (any
// case) gives the service and its default port (ftp 21, http 80, https 443); a port written in the
// address replaces it. The server is the host without brackets around an IPv6 address; the object
// is the path with its query ("/" when there is no path; the fragment is dropped). FALSE, with
// every output emptied, for another scheme, no host, or a port that is not a number from 1 to
// 65535.
BOOL AfxParseURL(const char* pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject, WORD& nPort);
