// The Button object in play: drawn from its skin's state image with its own text over it,
// hit-tested by the skin's alpha, driven through its visual states by the mouse.
#include "objects/ButtonObject.h"

#include <windows.h>

#include <algorithm>

#include "objects/ButtonSkins_win.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectPlay_win.h"
#include "objects/ObjectSound.h"
#include "objects/ProjectInfo.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/wintypes.h"

namespace {

// The height the text takes in the box with the format, measured on a scratch surface.
int MeasureTextHeight(HDC hSurface, HFONT hFont, const CString& strText, const CRect& box, UINT nFormat)
{
    // Measuring draws on a separate memory surface, so the caller's surface gets no text from it.
    // If no scratch surface can be made, the height is 0.
    HDC hScratch = ::CreateCompatibleDC(hSurface);
    if (hScratch == nullptr)
        return 0;
    // The bitmap is at least 1 by 1, so an empty or inverted box still gets a bitmap. For example,
    // a width of 0 becomes 1.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hSurface, std::max(1, box.Width()), std::max(1, box.Height()));
    // If the bitmap cannot be made, measuring still runs on the scratch surface's own bitmap, and
    // a null hOldBitmap tells the cleanup there is nothing to restore.
    HGDIOBJ hOldBitmap = hBitmap != nullptr ? ::SelectObject(hScratch, hBitmap) : nullptr;
    HGDIOBJ hOldFont = ::SelectObject(hScratch, hFont);
    RECT rect{0, 0, box.Width(), box.Height()};
    HBRUSH hFill = ::CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
    ::FillRect(hScratch, &rect, hFill);
    ::DeleteObject(hFill);
    // Without DT_CALCRECT, DrawTextA draws the text and returns its height.
    const int nHeight = ::DrawTextA(hScratch, strText.GetString(), -1, &rect, nFormat);
    ::SelectObject(hScratch, hOldFont);
    // The old bitmap goes back in before the scratch bitmap is deleted, because GDI does not free
    // a bitmap that is still selected.
    if (hOldBitmap != nullptr)
        ::SelectObject(hScratch, hOldBitmap);
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
    ::DeleteDC(hScratch);
    return nHeight;
}

// The caption's height as drawing it on a scratch surface gives, kept with the caption's layouts.
constexpr int kTagScratchHeight = 1;

}  // namespace

// Skin, cached sizes and flag are cleared first, so an empty name or a failed load leaves nothing
// stale. Draw then paints the broken link.
void CKivoraButtonObject::LoadButtonFile()
{
    m_skinSizes.Reset();
    m_pButtonSkin.reset();
    m_nSkinLoaded = 0;
    if (m_strButtonFile.IsEmpty())
        return;
    CObjectHost* pHost = GetHost();
    // Without a host, the file name is used as the path as it stands.
    const CString strPath = pHost != nullptr ? pHost->GetPlayer().ResolveRelativePath(m_strButtonFile) : m_strButtonFile;
    m_pButtonSkin = LoadSharedButtonSkin(strPath);
    // The flag is set only when a skin came back; LoadSharedButtonSkin gives null on failure.
    m_nSkinLoaded = m_pButtonSkin != nullptr ? 1 : 0;
}

void CKivoraButtonObject::SetText(const CString& strText)
{
    ReplaceObjectText(*this, m_strText, strText);
}

// A hidden button gives its tooltip an empty rectangle. This happens before the null-surface
// check, so it applies even when no surface is given.
void CKivoraButtonObject::Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int)
{
    if (!m_nVisible) {
        SetObjectToolRect(pToolTip, pParent, *this, CRect());
        return;
    }
    if (pDC == nullptr)
        return;
    // A missing skin is loaded again on each draw, so a file that appears later shows without any
    // other call.
    if (!m_nSkinLoaded || m_pButtonSkin == nullptr)
        LoadButtonFile();
    if (!m_nSkinLoaded) {
        PaintBrokenLink(pDC, m_rect, kKindButton, m_strButtonFile);
        return;
    }
    // A state out of range draws as normal; for example, -1 or stateCount gives kStateNormal. This
    // clamp also keeps the m_states index in DrawCaption in range.
    const int nState = (m_nDrawState >= 0 && m_nDrawState < CKoButton::stateCount) ? m_nDrawState : kStateNormal;
    // With no image for this state and size, the picture is skipped but the caption is still
    // drawn.
    if (const CISImageEx* pImage = m_skinSizes.Get(*m_pButtonSkin, nState, m_rect.Width(), m_rect.Height()))
        DrawPictureClipped(pDC, *pImage, m_rect);
    if (!m_strText.IsEmpty())
        DrawCaption(pDC, nState);
    SetObjectToolRect(pToolTip, pParent, *this, m_rect);
}

void CKivoraButtonObject::DrawCaption(CDC* pDC, int nState)
{
    // Without a font there is no caption.
    const HFONT hFont = m_textCache.GetFont(m_font);
    if (hFont == nullptr)
        return;
    UINT nFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
    if (IsProjectRightToLeft(*this))
        nFormat |= DT_RTLREADING;
    // Alignment 1 centres, 2 right-aligns, and any other value keeps the default left alignment.
    if (m_nAlignment == 1)
        nFormat |= DT_CENTER;
    else if (m_nAlignment == 2)
        nFormat |= DT_RIGHT;
    const HDC hDC = pDC->GetSafeHdc();
    // The measuring box spans the margins and is twice the button's height, so a caption taller
    // than the button is still measured in full. For example, a 30-pixel button measures in 60.
    const CRect measure(m_rect.left + m_nLeftMargin, m_rect.top, m_rect.right - m_nRightMargin,
                        m_rect.top + 2 * m_rect.Height());
    // SaveDC and RestoreDC put back the caller's font, clip region, colour and background mode.
    const int nSaved = ::SaveDC(hDC);
    ::SelectObject(hDC, hFont);
    m_textCache.Prepare(hDC, m_strText);
    // The height comes from the text cache under the scratch-height tag with this box size and
    // format; the lambda measures on a scratch surface.
    const int nTextHeight = m_textCache.Remember(kTagScratchHeight, 0, measure.Size(), nFormat, [&] {
        return CTextLayoutCache::Layout{CRect(), MeasureTextHeight(hDC, hFont, m_strText, measure, nFormat)};
    }).nHeight;
    // The text is placed from its measured height, the skin's vertical centre and the state's
    // vertical offset. It is clipped to the button on the next line.
    RECT text = ToRECT(GetTextRect(nTextHeight, m_pButtonSkin->m_nCenterY, m_pButtonSkin->m_states[nState].nDeltaY));
    ::IntersectClipRect(hDC, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    ::SetTextColor(hDC, GetStateTextColor(nState));
    ::SetBkMode(hDC, TRANSPARENT);
    ::DrawTextA(hDC, m_strText.GetString(), -1, &text, nFormat);
    ::RestoreDC(hDC, nSaved);
}

bool CKivoraButtonObject::HitTest(CPoint point, CWnd*)
{
    // A point counts only if it is inside the rectangle and on the skin, judged by the skin's
    // alpha.
    return IsHitAt(point) && SkinHitAt(point);
}

void CKivoraButtonObject::OnMouseOver(int, int)
{
    // A hidden button resets its state rather than reacting.
    if (!m_nVisible) {
        ResetState();
        return;
    }
    if (!m_nEnabled)
        return;
    // The cursor is set on each move; the sound, repaint and On Enter follow only when
    // HighlightOnEnter reports a change.
    SetObjectCursor(m_nCursor);
    if (!HighlightOnEnter())
        return;
    PlayObjectSound(*this, m_nHighlightSound, m_strHighlightSoundFile, false);
    RepaintObjectNow(*this);
    // Hover is followed only when the script event returns true.
    if (RunMouseEvent(*this, "On Enter"))
        FollowHover(*this);
}

void CKivoraButtonObject::OnMouseOut(int, int)
{
    if (!m_nVisible) {
        ResetState();
        return;
    }
    // A disabled button, or one that RestOnLeave does not change, keeps its cursor and state.
    if (!m_nEnabled || !RestOnLeave())
        return;
    SetArrowCursor();
    RepaintObjectNow(*this);
    RunMouseEvent(*this, "On Leave");
}

void CKivoraButtonObject::OnLButtonDown(int, int)
{
    if (!m_nVisible) {
        ResetState();
        return;
    }
    if (!m_nEnabled || !PressDown())
        return;
    // The click sound plays on press, not on release.
    PlayObjectSound(*this, m_nClickSound, m_strClickSoundFile, true);
    RepaintObjectNow(*this);
}

void CKivoraButtonObject::OnLButtonUp(int, int)
{
    if (!m_nVisible) {
        ResetState();
        return;
    }
    if (!m_nEnabled)
        return;
    // ReleaseUp and the repaint come before On Click. AfterClick runs after the script, and hover
    // is followed only afterwards when the script returned true.
    ReleaseUp();
    RepaintObjectNow(*this);
    const bool bChanged = RunMouseEvent(*this, "On Click");
    AfterClick();
    if (bChanged)
        FollowHover(*this);
}

void CKivoraButtonObject::OnRButtonUp(int, int)
{
    // Right-click runs its script whether or not the button is visible or enabled.
    RunMouseEvent(*this, "On Right-Click");
}

void CKivoraButtonObject::ReleaseWindow()
{
    // This drops this button's share of the skin; the skin itself goes when the last button
    // showing the same file releases it. The next Draw loads it again.
    m_pButtonSkin.reset();
    m_skinSizes.Reset();
    m_nSkinLoaded = 0;
}
