// The Progress object (kind 11): a progress bar with a range, a step, colours and a caption. Its
// window (a CKoProgressCtrl) exists while its container is shown; the bar's position, and a
// range or step a script gave, live only in the window.
#pragma once

#include "objects/BaseObject.h"
#include "util/KoFont.h"

class CKoProgressCtrl;

class CKivoraProgressObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraProgressObject)
public:
    CKivoraProgressObject();
    ~CKivoraProgressObject() override;  // the window and its ID go

    void Exchange(CRecordVisitor& visitor) override;

#ifdef _WIN32
    // The first draw creates the window from the settings; later ones move it to the rectangle.
    // Both show or hide it by Visible.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The window goes with its ID and its position.
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    // The anchors move the rectangle and the window follows.
    void OnPageResized(int nPageWidth, int nPageHeight) override;
    // The bar window while it is one; null otherwise.
    CKoProgressCtrl* GetControl() const;
    void ShowControlWindow(bool bShow);
    // Stores the text and, with a window, shows it there (CKoProgressCtrl::ShowText).
    void SetText(const CString& strText);
#endif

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

private:
    CKoProgressCtrl* m_pControl = nullptr;
};
