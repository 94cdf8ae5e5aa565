// The Input object's settings: a single-line, password, masked or multi-line text field.
#pragma once

#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "util/KoFont.h"

class CKivoraEditFieldObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraEditFieldObject)
public:
    CKivoraEditFieldObject();

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strText;                     // the initial text
    DWORD m_crFontColor = 0;               // 0x00BBGGRR
    DWORD m_crBackgroundColor = 0xFFFFFF;
    CKoFont m_font;
    int m_nAlignment = 0;                  // 0 left, 1 centred, 2 right
    int m_nBorder = 2;                     // 0 none, 1 plain, 2 sunken
    int m_nVScrollbar = 1;
    int m_nHScrollbar = 0;
    int m_nReadOrder = GetNewObjectReadOrder();  // right-to-left reading; the project's by default
    int m_nMultiline = 0;
    int m_nInputStyle = 0;                 // 0 standard, 1 password, 2 input mask
    CString m_strMaskText;
    CString m_strPlaceholder = " ";        // stands in the empty positions of the mask
    int m_nMaskReturnMode = 0;
    int m_nReadOnly = 0;
};
