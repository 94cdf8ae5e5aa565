// The window of a Progress object: the common progress bar, which either paints itself as the
// platform draws it or, with custom drawing, is painted here in the object's colours (smooth or in
// blocks, flat or shaded, horizontal or vertical) with the object's text centred on it. A release
// of the left button fires the owner's "On Click". Windows build only.
#pragma once

#include "controls/KoControlWnd.h"
#include "platform/classlib/gdiobj.h"
#include "platform/classlib/text.h"
#include "util/DIBSMemDC.h"

class CDC;

class CKoProgressCtrl : public CKoControlWnd {
public:
    CKoProgressCtrl(CKoControlOwner* pOwner, bool bCustomDraw) : CKoControlWnd(pOwner), m_bCustomDraw(bCustomDraw) {}

    // Creates the bar window of the common controls' progress class (see CreateControl).
    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool);

    // The common control's position and range.
    int GetPos() const;
    void GetRange(int& nLower, int& nUpper) const;
    // Sets the position. The common control repaints the part between the old and the new filled
    // length; a bar that this call fills to its upper bound is repainted whole at once. A position
    // the bar has already repaints nothing.
    void SetPos(int nPosition);
    // Gives the bar a text and repaints at once the part of it under the old and the new text (a
    // self-painted bar; the platform's bar shows no text). The text the bar shows already repaints
    // nothing.
    void ShowText(const CString& strText);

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
    void PaintText(CDC* pDC, const CRect& rectClient, bool bVertical);
    bool IsVertical() const;
    // The font of the text: the control's own (the dialog font without one), turned for a vertical
    // bar into a copy made at the first use and kept.
    HGDIOBJ TextFont();
    // The band across the bar that the text covers, with room for the glyphs' overhang.
    CRect TextBand(const CString& strText);

    const bool m_bCustomDraw;
    CFont m_turnedFont;
    // The paints' double buffer, kept from paint to paint.
    CSurfaceMemory m_surface;
};
