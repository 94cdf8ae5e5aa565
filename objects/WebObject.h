// The Web object: a rectangle in which the web browser control shows a web address or a local
// file, with the host's choice of border and scroll bars.
#pragma once

#include "objects/BaseObject.h"

class CKivoraWebObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraWebObject)
public:
    CKivoraWebObject();

    void Exchange(CRecordVisitor& visitor) override;

    // The address or file to show; the browser writes the address it reached back here.
    CString m_strURL = "about:blank";
    int m_nReserved6 = 1;  // stored, not used
    CString m_strReserved7;  // stored, not used
    bool m_bShowBorder = true;
    bool m_bShowScrollbars = true;
    // Not stored: the browser shows no script error or other dialogs. A new browser control takes
    // it, and the Web library switches it.
    int m_nSilent = 0;
};
