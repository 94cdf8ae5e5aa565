// The connections of HTTPS requests that relax the certificate checks.
#include "util/KoWinInetRelaxedConnections_win.h"

#include <windows.h>
#include <wininet.h>

namespace {

// Relaxed requests whose handles are open, and whether an idle connection may be a relaxed one.
int g_nOpenRelaxed = 0;
bool g_bIdleMayBeRelaxed = false;

// The settings-changed notice makes the system close every idle connection; a relaxed request
// still open may leave its connection idle later.
bool CloseIdleConnections()
{
    if (!::InternetSetOptionA(nullptr, INTERNET_OPTION_SETTINGS_CHANGED, nullptr, 0))
        return false;
    g_bIdleMayBeRelaxed = g_nOpenRelaxed > 0;
    return true;
}

}  // namespace

CKoWinInetRelaxedConnections::CScope::CScope(bool bRelaxed) : m_bRelaxed(bRelaxed)
{
    if (!m_bRelaxed)
        return;
    ++g_nOpenRelaxed;
    g_bIdleMayBeRelaxed = true;
}

CKoWinInetRelaxedConnections::CScope::~CScope()
{
    if (!m_bRelaxed)
        return;
    --g_nOpenRelaxed;
    CloseIdleConnections();
}

bool CKoWinInetRelaxedConnections::BeforeVerifiedRequest()
{
    return !g_bIdleMayBeRelaxed || CloseIdleConnections();
}
