// The system's automatic proxy configuration asked which proxies serve an URL.
#pragma once

#include "platform/classlib/text.h"

// The proxies that the system's proxy script names for the URL followed by "; DIRECT", or the URL
// unchanged when there is no script or anything on the way fails (a missing system function
// included). The script is fetched into a temporary file that is deleted after use.
CString DetectProxy(const CString& strURL);

// The proxies that the proxy script at the address names for the URL followed by "; DIRECT", or
// the URL unchanged when the script cannot be fetched or does not answer.
CString AskProxyScript(const CString& strScriptAddress, const CString& strURL);
