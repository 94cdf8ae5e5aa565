// The Paragraph: a windowless object that shows a longer text in a box, optionally filled and
// framed, wrapped at words or not, with scroll bars of its own. It has the Label's mouse states,
// sounds and events.
#pragma once

#include "objects/BaseObject.h"
#include "util/KoFont.h"

class CKivoraParagraphObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraParagraphObject)
public:
    CKivoraParagraphObject();

    void Exchange(CRecordVisitor& visitor) override;

    // The text of a new Paragraph: a placeholder of 708 characters.
    static const char s_szPlaceholderText[];

    CString m_strText = s_szPlaceholderText;  // lines break at CR LF and, when wrapping, at words
    DWORD m_crColorNormal = 0;
    DWORD m_crColorHighlight = 0;
    DWORD m_crColorDown = 0;
    DWORD m_crColorDisabled = 0xC0C0C0;
    DWORD m_crBorderColor = 0;
    DWORD m_crBGColor = 0xFFFFFF;
    int m_nBGStyle = 1;           // 0 filled with BGColor, otherwise transparent
    int m_nScrollVertical = 0;    // 0 automatic, 1 always, 2 never
    int m_nScrollHorizontal = 2;  // 0 automatic, 1 always, 2 never (and the text wraps at words)
    int m_nScrollStyle = 1;       // 0 the standard look, otherwise the skin of SkinFile
    CString m_strSkinFile = "Windows7";
    int m_nBorderStyle = 0;  // 0 none, otherwise a one-pixel frame in BorderColor
    CKoFont m_font;
    int m_nAlignment = 0;  // 0 left, 1 centred, 2 right
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;
};
