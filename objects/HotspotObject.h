// The Hotspot object: an invisible clickable rectangle with a tool tip and highlight and click
// sounds.
#pragma once

#include "objects/BaseObject.h"

class CKivoraHotspotObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraHotspotObject)
public:
    CKivoraHotspotObject();

    void Exchange(CRecordVisitor& visitor) override;

#ifdef _WIN32
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    void OnMouseOver(int x, int y) override;
    void OnMouseOut(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonUp(int x, int y) override;
#endif

    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 own file
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
};
