// The class library's print information: the print dialog's structure (with the printer's device
// context once printing is prepared), the direct flag (the default printer, no dialog), the
// continue flag, the current page and the drawing rectangle. It frees the printer settings the
// dialog handed out; the device context is its user's. Windows build only.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include "platform/classlib/geometry.h"

class CPrintInfo {
public:
    CPrintInfo()
    {
        m_pd.lStructSize = sizeof(m_pd);
        m_pd.nMinPage = 1;
        m_pd.nMaxPage = 0;  // raised to the minimum when printing is prepared
        m_pd.nFromPage = 1;
        m_pd.nToPage = 1;
        m_pd.nCopies = 1;
    }
    ~CPrintInfo()
    {
        if (m_pd.hDevMode != nullptr)
            ::GlobalFree(m_pd.hDevMode);
        if (m_pd.hDevNames != nullptr)
            ::GlobalFree(m_pd.hDevNames);
    }
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    UINT GetMinPage() const { return m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pd.nMaxPage; }

    PRINTDLGA m_pd{};
    BOOL m_bDirect = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    CRect m_rectDraw;
};
