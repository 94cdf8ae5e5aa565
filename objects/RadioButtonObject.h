// The RadioButton object (kind 13): a radio button with a caption, a group name and a value.
// Buttons of one page with equal group names exclude each other.
#pragma once

#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "util/KoFont.h"

class CKivoraRadioButtonObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraRadioButtonObject)
public:
    CKivoraRadioButtonObject();

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strText = "RadioButton";
    CKoFont m_font;  // 10 points
    DWORD m_crColorNormal = 0;
    DWORD m_crColorHighlight = 0;
    DWORD m_crColorDown = 0;
    DWORD m_crColorDisabled = 0xC0C0C0;
    int m_nTextAlignment = 0;    // 0 left, 1 centre, 2 right
    int m_nButtonAlignment = 0;  // 1 puts the circle right of the caption
    int m_nReadOrder = GetNewObjectReadOrder();  // right to left when not 0; the project's by default
    CString m_strGroupID;        // compared with case
    CString m_strValue;
    int m_nChecked = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;
};
