// The CheckBox object: a check box with its caption, four caption colours, caption and box
// alignment, reading order and highlight and click sounds. Its check state lives here while no
// control window exists.
#pragma once

#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "util/KoFont.h"

class CQelCheckBox;

class CKivoraCheckBoxObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraCheckBoxObject)
public:
    CKivoraCheckBoxObject();
    ~CKivoraCheckBoxObject() override;  // the window and its ID go

    void Exchange(CRecordVisitor& visitor) override;

    // The window style of the control: an owner-drawn button in a new group with a tab stop,
    // disabled with the object, the box right of the caption for ButtonAlignment 1, the caption
    // aligned by TextAlignment.
    DWORD GetControlStyle() const;

#ifdef _WIN32
    // Stores the state and, while the control exists, gives it to the control.
    void SetChecked(bool bChecked);
    // The control's state while it exists, else the stored one.
    bool GetChecked() const;
    // The first draw creates the control from the settings; later ones move it to the rectangle.
    // Both show or hide it by Visible.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The control goes with its ID; Checked keeps the last state.
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    // The control while it is a window; null otherwise.
    CQelCheckBox* GetControl() const;
    void ShowControl(bool bShow);
    // Stores the reading order and gives it to the control.
    void SetReadOrder(int nReadOrder);
    // The click sound (true) or the highlight sound (false) by its kind.
    void PlaySound(bool bClick) const;
#endif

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

private:
    CQelCheckBox* m_pControl = nullptr;
};
