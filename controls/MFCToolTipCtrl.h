// CMFCToolTipCtrl: the owner-drawn tool-tip control of the page view and the dialog canvases. Its
// display parameters (CMFCToolTipInfo) choose the look: the UI kit's theme colours, a balloon (the
// common control's own shape, in the theme's colours), rounded corners, a bold label with a
// separator line above the description, and the description's width. Windows build only.
#pragma once

#include <windows.h>

#include "platform/classlib/text.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/tooltipinfo.h"

class CMFCToolTipCtrl : public CToolTipCtrl {
    DECLARE_DYNAMIC(CMFCToolTipCtrl)

public:
    // The parameters the window is made with; null restores the defaults.
    void SetParams(const CMFCToolTipInfo* pParams);
    const CMFCToolTipInfo& GetParams() const { return m_params; }
    // Makes the window for the parameters (see CToolTipCtrl::Create for the holder).
    BOOL Create(CWnd* pOwner, CToolTipCtrl** ppHolder = nullptr);
    // The texts the tip draws: the label alone, or the label (bold when the parameters say so)
    // over the description.
    void SetTexts(const CString& strLabel, const CString& strDescription);
    // The colours the tip is drawn in: the theme's when the parameters ask for it and a theme
    // colour set is loaded, else the parameters' own or the system's tool-tip colours.
    COLORREF GetFillColour() const;
    COLORREF GetTextColour() const;
    COLORREF GetBorderColour() const;
    // Draws the tip (not a balloon, which the common control draws) into the rectangle.
    void Paint(HDC hDC, const RECT& rcClient);
    // The client size that drawing needs for the texts, their margins and the separator.
    SIZE GetDrawingSize(HDC hDC);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The balloon's custom-draw notice, which the control sends its owner before it draws.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // The width the texts wrap at, as the control wraps them: the description's width when the
    // parameters draw one.
    int GetWrapWidth() const;
    HFONT GetTextFont();
    HFONT CreateLabelFont(HFONT hTextFont) const;

    CMFCToolTipInfo m_params;
    CString m_strLabel;
    CString m_strDescription;
};
