// The CheckBox object: a check box with its caption, four caption colours, caption and box
// alignment, reading order and highlight and click sounds. Its check state lives here while no
// control window exists.
#pragma once

#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "util/KoFont.h"

class CKivoraCheckBoxObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraCheckBoxObject)
public:
    CKivoraCheckBoxObject();

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strText = "CheckBox";
    CKoFont m_font;
    DWORD m_crColorNormal = 0;  // 0x00BBGGRR
    DWORD m_crColorHighlight = 0;
    DWORD m_crColorDown = 0;
    DWORD m_crColorDisabled = 0xC0C0C0;
    int m_nTextAlignment = 0;    // 0 left, 1 centre, 2 right
    int m_nButtonAlignment = 0;  // 1 puts the box to the right of the text
    int m_nReadOrder = GetNewObjectReadOrder();  // non-zero: right-to-left; the project's by default
    int m_nChecked = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;   // 0 none, 1 the project's default sound, 2 own file
    int m_nClickSound = 0;
};
