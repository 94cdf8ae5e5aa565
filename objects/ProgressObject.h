// The Progress object (kind 11): a progress bar with a range, a step, colours and a caption.
#pragma once

#include "objects/BaseObject.h"
#include "util/KoFont.h"

class CKivoraProgressObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraProgressObject)
public:
    CKivoraProgressObject();

    void Exchange(CRecordVisitor& visitor) override;

    int m_nOrientation = 0;  // 1 vertical bar
    int m_nStyle = 0;        // 1 smooth bar
    int m_nMaxRange = 100;
    int m_nMinRange = 0;
    int m_nStep = 10;
    DWORD m_crBarColor = 0x2BD228;
    DWORD m_crBackgroundColor = 0xFFFFFF;
    DWORD m_crTextColor = 0;
    CString m_strText;  // the caption drawn on the bar
    int m_nXPStyle = 0;  // gradient painting
    CKoFont m_font;
    bool m_bUseCustomColors = false;  // the bar paints itself with the colours above
};
