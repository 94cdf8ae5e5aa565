// The painted check box and radio button: an owner-drawn button window that draws its glyph and
// its caption in one of four colours (normal, under the pointer, pressed, disabled), keeps its own
// checked state, follows the pointer with a short timer, and turns clicks, focus, Tab and the arrow
// keys into the virtual operations below, which the CheckBox and RadioButton objects' controls
// turn into their events. Windows build only.
#pragma once

#include "controls/KoControlWnd.h"
#include "platform/classlib/text.h"

class CKoRadioButton : public CKoControlWnd {
public:
    // bCheckBox: a check box; otherwise a radio button.
    CKoRadioButton(CKoControlOwner* pOwner, bool bCheckBox);
    ~CKoRadioButton() override;

    // Creates the owner-drawn button window (BS_OWNERDRAW is added; see CreateControl).
    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool);

    // Plain stores used at the next paint; SetText redraws at once with bRedraw when the text
    // changed. BM_SETCHECK redraws at once when the state changed.
    void SetText(const CString& strText, bool bRedraw);
    void SetReadOrder(int nReadOrder) { m_nReadOrder = nReadOrder; }
    void SetCheckedValue(int nChecked) { m_nChecked = nChecked; }
    void SetPlacementRect(const CRect& rect) { m_placement = rect; }
    const CRect& GetPlacementRect() const { return m_placement; }
    void SetColorNormal(COLORREF cr) { m_crNormal = cr; }
    void SetColorHighlight(COLORREF cr) { m_crHighlight = cr; }
    void SetColorDown(COLORREF cr) { m_crDown = cr; }
    void SetColorDisabled(COLORREF cr) { m_crDisabled = cr; }
    // The ID range the radio button belongs to (the RadioButton pool's).
    void SetRadioGroup(int nOwnID, int nFirstID, int nLastID);

    bool IsHovering() const { return m_bHovering; }
    // RedrawWindow of the whole window (invalidate, erase, update now).
    void Redraw();

protected:
    // Reflected notices: BN_CLICKED toggles and reports the click, WM_DRAWITEM paints, and the
    // colour request answers the null brush so that the parent shows through.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // The operations a kind's control fills in; the base does nothing but toggle a check box.
    virtual void OnClicked(bool bChecked);
    virtual void OnFocusLost(bool bChecked);
    virtual void OnFocusGained(bool bChecked);
    virtual void OnTabKey(bool bShiftDown);
    virtual void OnArrowKey(UINT nKey);
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    // A check box inverts its state; a radio button that is not checked yet has the buttons of
    // its ID range checked so that it alone is.
    virtual void ToggleCheck();

    int GetChecked() const { return m_nChecked; }

private:
    void DrawItem(const DRAWITEMSTRUCT& item);
    void DrawParentBackground(HDC hDC, const CRect& rect);

    const bool m_bCheckBox;
    CString m_strText;
    int m_nChecked = 0;
    CRect m_placement;
    bool m_bFocused = false;
    int m_nReadOrder = 0;
    COLORREF m_crNormal;
    COLORREF m_crHighlight;
    COLORREF m_crDown;
    COLORREF m_crDisabled;
    int m_nOwnID = 0;
    int m_nFirstID = 0;
    int m_nLastID = 0;
    CFont m_glyphFont;  // measures the glyph's box
    UINT_PTR m_nHoverTimer = 0;
    bool m_bHovering = false;
};
