// The RadioButton object (kind 13): a radio button with a caption, a group name and a value.
// Buttons of one page with equal group names exclude each other.
#pragma once

#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "util/KoFont.h"

class CQelRadioButton;

class CKivoraRadioButtonObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraRadioButtonObject)
public:
    CKivoraRadioButtonObject();
    ~CKivoraRadioButtonObject() override;  // the window and its ID go

    void Exchange(CRecordVisitor& visitor) override;

    // Stores the state and, while the control exists, gives it to the control. The other buttons
    // of the group are the page's business (CKivoraMenuPage::CheckRadioInGroup).
    void SetChecked(bool bChecked);
    bool GetChecked() const { return m_nChecked != 0; }
    // The window style: as the check box's (CKivoraCheckBoxObject::GetControlStyle).
    DWORD GetWindowStyle() const;
    // Store the value and, while the control exists, change its style (values out of range are
    // only stored); the callers repaint.
    void SetTextAlignment(int nAlignment);
    void SetButtonAlignment(int nAlignment);

#ifdef _WIN32
    // The first draw creates the control from the settings (a stored check has the page check it
    // in its group) and shows it by Visible; later ones only move it to the rectangle.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    CQelRadioButton* GetControl() const;
    // Stores the reading order and gives it to the control.
    void SetReadOrder(int nReadOrder);
    // The click sound (true) or the highlight sound (false) by its kind.
    void PlaySound(bool bClick) const;
#endif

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

private:
#ifdef _WIN32
    void SetControlStyleBits(DWORD dwMask, DWORD dwBits);
    void SendCheckToControl();
#endif
    CQelRadioButton* m_pControl = nullptr;
};
