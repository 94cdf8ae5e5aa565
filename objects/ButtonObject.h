// The Button object: a windowless push or toggle button drawn from a button skin file, with its
// own text over the skin and highlight and click sounds.
#pragma once

#include "objects/BaseObject.h"
#include "util/KoFont.h"

class CKivoraButtonObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraButtonObject)
public:
    CKivoraButtonObject();

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strButtonFile;       // skin file, relative to the project folder
    int m_nStyle = 0;              // 0 push button, any other value toggle button
    int m_nToggleState = 0;        // a toggle button is latched down
    CString m_strText;
    CKoFont m_font;
    int m_nAlignment = 1;          // 0 left, 1 centre, 2 right
    DWORD m_crColorNormal = 0;     // 0x00BBGGRR
    DWORD m_crColorDown = 0;
    DWORD m_crColorHighlight = 0;
    DWORD m_crColorDisabled = 0;
    int m_nXOffset = 0;
    int m_nYOffset = 0;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
    int m_nHighlightSound = 1;     // 0 none, 1 the project's default sound, 2 own file
    int m_nClickSound = 1;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
};
