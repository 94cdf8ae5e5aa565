// CSkinnedSlider: the video player's position slider, a trackbar that paints itself: drawn channel
// lines and thumb, or the pieces of the player's skin strip when one is loaded. The player sets the
// fields before each of its paints. Windows build only.
#pragma once

#include "platform/classlib/wnd.h"
#include "util/ISImageEx.h"

class CSkinnedSlider : public CWnd {
public:
    // The player hands it a trackbar with SubclassWindow.
    bool m_bSkinned = false;
    // The skin's pieces (not owned): channel left end, middle tile, right end; thumb normal, hover,
    // pressed.
    const CISImageEx* m_pChannelLeft = nullptr;
    const CISImageEx* m_pChannelMiddle = nullptr;
    const CISImageEx* m_pChannelRight = nullptr;
    const CISImageEx* m_pThumbNormal = nullptr;
    const CISImageEx* m_pThumbHover = nullptr;
    const CISImageEx* m_pThumbPressed = nullptr;
    COLORREF m_crBackground = 0xC0C0C0;
    COLORREF m_crText = 0;  // kept for the player; the slider draws nothing with it
    bool IsDragging() const { return m_bDragging; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

private:
    void DrawSkinned(HDC hDC, const RECT& client, const RECT& thumb) const;
    void DrawPlain(HDC hDC, const RECT& thumb) const;

    bool m_bDragging = false;
    RECT m_rectThumb = {};
};
