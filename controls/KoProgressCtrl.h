// The window of a Progress object: the common progress bar, which either paints itself as the
// platform draws it or, with custom drawing, is painted here in the object's colours (smooth or in
// blocks, flat or shaded, horizontal or vertical) with the object's text centred on it. A release
// of the left button fires the owner's "On Click". Windows build only.
#pragma once

#include "controls/KoControlWnd.h"
#include "platform/classlib/text.h"

class CDC;

class CKoProgressCtrl : public CKoControlWnd {
public:
    CKoProgressCtrl(CKoControlOwner* pOwner, bool bCustomDraw) : CKoControlWnd(pOwner), m_bCustomDraw(bCustomDraw) {}

    // Creates the bar window of the common controls' progress class (see CreateControl).
    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool);

    // The common control's position and range.
    int GetPos() const;
    void GetRange(int& nLower, int& nUpper) const;

    // Plain fields, used from the next paint. The text and background colours are the base's.
    COLORREF m_crBar = 0x2BD228;
    bool m_bGradient = false;
    CString m_strText;

protected:
    void OnPaint() override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    // One piece of the filled part: the bar colour, or the rounded shading across the thickness.
    void FillPiece(CDC* pDC, const CRect& rect, bool bVertical, bool bLastBlock) const;
    void PaintHorizontal(CDC* pDC, const CRect& rectClient, double dFraction, bool bSmooth) const;
    void PaintVertical(CDC* pDC, const CRect& rectClient, double dFraction, bool bSmooth) const;
    void PaintText(CDC* pDC, const CRect& rectClient, bool bVertical) const;

    const bool m_bCustomDraw;
};
