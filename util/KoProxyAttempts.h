// The attempt list of an HTTP operation and how one of its items becomes an attempt: the URL to
// ask, the proxy to ask it through and the port of the connection.
#pragma once

#include <vector>

#include "platform/classlib/text.h"

struct CKoProxyAttempt {
    CString strURL;
    CString strProxy;  // empty: straight to the server (or the system's pre-configured proxy)
    WORD nPort = 0;
};

// The items of an attempt list. A list equal to the URL (no detection ran, or it found nothing) is
// that one URL whole, even when it contains ";". Otherwise the list is split at ";", leading blanks
// are removed from each item and empty items are dropped.
std::vector<CString> SplitAttemptList(const CString& strList, const CString& strURL);

// Fills the attempt for one item; false when the item cannot make an attempt and is skipped.
// "DIRECT" goes straight to the base URL; "PROXY host:port" asks it through that HTTP proxy (spoken
// to in plain HTTP also for secure URLs, which tunnel through it); "SOCKS host:port" (or "SOCKS4
// host:port") through that SOCKS server, in the system's proxy syntax "socks=host:port"; the base
// URL itself is an attempt through the given proxy. The port stays the given one in every case.
// Case is ignored in the keywords. Other keywords of proxy scripts (such as "SOCKS5", which the
// system cannot speak) and items without an address are skipped.
bool ApplyProxyEntry(const CString& strItem, const CString& strBaseURL, const CString& strProxyServer, WORD nPort,
                     CKoProxyAttempt& attempt);
