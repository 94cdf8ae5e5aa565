// The xButton object (kind 20): a themed push or toggle button whose caption may hold markup,
// with an optional image.
#pragma once

#include "objects/BaseObject.h"
#include "util/KoFont.h"

class CKivoraxButtonObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraxButtonObject)
public:
    CKivoraxButtonObject();

    void Exchange(CRecordVisitor& visitor) override;

    // The values the settings keep: out-of-range values become the fallback of each setting.
    static int NormalizeAlignment(int nAlignment);  // 0..8, else 2 (centred)
    static int NormalizeImageTextRelation(int nRelation);  // 0, 2, 3 or 4, else 1
    static int NormalizeTheme(int nTheme);  // 1..6, else 0
    static int NormalizeStyle(int nStyle);  // 1 toggle button, else 0 push button

    CString m_strText = "Click Here";  // markup when m_bEnableMarkup
    CKoFont m_font;
    DWORD m_crTextColor = 0;
    bool m_bEnableMarkup = false;
    CString m_strButtonImage;
    // Alignments: row value / 3 (centre, top, bottom), column value % 3 (left, right, centre).
    int m_nTextAlignment = 2;
    int m_nImageAlignment = 0;
    int m_nImageTextRelation = 3;
    int m_nTheme = 6;
    int m_nStyle = 0;
    int m_nToggleState = 0;  // 1 down (toggle buttons)
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;

protected:
    void AfterLoad() override;
};
