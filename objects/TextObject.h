// The Label: a windowless object that draws a short text, possibly of several lines and turned by
// a multiple of 90 degrees, in a colour that follows the mouse state.
#pragma once

#include "objects/BaseObject.h"
#include "util/KoFont.h"

class CKivoraTextObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraTextObject)
public:
    CKivoraTextObject();

    void Exchange(CRecordVisitor& visitor) override;

    CString m_strText;  // lines separated by LF; a CR before the LF is ignored
    DWORD m_crColorNormal = 0x993300;
    DWORD m_crColorHighlight = 0x993300;
    DWORD m_crColorDown = 0x993300;
    DWORD m_crColorDisabled = 0xC0C0C0;
    CKoFont m_font;
    int m_nAlignment = 0;  // 0 left, 1 centred, 2 right
    int m_nAutoSize = 1;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;
    int m_nOrientation = 0;  // 0, 90, 180 or 270 degrees

    // Not stored: the rectangle the font is fitted to when the page is resized.
    CRect m_FitRect;

protected:
    void AfterLoad() override;
};
