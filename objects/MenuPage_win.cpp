// The page in play: its background, the focus walks over its controls and the window order of
// its media windows.
#include <windows.h>

#include "objects/BaseObject.h"
#include "objects/MenuPage.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectPlay_win.h"
#include "objects/RadioButtonObject.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/wintypes.h"
#include "platform/classlib/wnd.h"
#include "util/GradientFill.h"

namespace {

// Falls back to the given rectangle only when GetClipBox reports ERROR; any other result, an empty
// region included, yields the box GetClipBox filled in.
CRect ClipBoxOf(CDC* pDC, const CRect& rectFallback)
{
    RECT rc{};
    return ::GetClipBox(pDC->m_hDC, &rc) == ERROR ? rectFallback : FromRECT(rc);
}

// Draws on the surface with its clip region narrowed to the rectangle, then puts the region back.
class CClipToRect {
public:
    // SaveDC runs before the clip is narrowed, so the destructor's RestoreDC brings back exactly
    // the clip region the caller had; a zero from SaveDC leaves the destructor nothing to restore.
    CClipToRect(CDC* pDC, const CRect& rect) : m_hDC(pDC->m_hDC), m_nSaved(::SaveDC(m_hDC))
    {
        ::IntersectClipRect(m_hDC, rect.left, rect.top, rect.right, rect.bottom);
    }
    ~CClipToRect()
    {
        if (m_nSaved != 0)
            ::RestoreDC(m_hDC, m_nSaved);
    }
    // Copies are deleted so that each saved state is restored by one destructor only.
    CClipToRect(const CClipToRect&) = delete;
    CClipToRect& operator=(const CClipToRect&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
};

}  // namespace

// Null without a host, when the host has no window, or when its handle is no longer a window; the
// other members use a null here as "the page is not shown".
CWnd* CKivoraMenuPage::GetHostWnd() const
{
    CWnd* pWnd = m_pHost != nullptr ? m_pHost->GetHostWnd() : nullptr;
    return pWnd != nullptr && pWnd->IsWindow() ? pWnd : nullptr;
}

CPoint CKivoraMenuPage::GetPageOffset() const
{
    return m_pHost != nullptr ? m_pHost->GetPageOffset() : CPoint(0, 0);
}

bool CKivoraMenuPage::IsHostRedrawEnabled() const
{
    return m_pHost != nullptr && m_pHost->IsRedrawEnabled();
}

// The rectangle is in the host window's client coordinates; it is invalidated, erased and painted
// before the call returns, whatever the host's redraw switch says.
void CKivoraMenuPage::RedrawRect(const CRect& rect) const
{
    if (CWnd* pWnd = GetHostWnd()) {
        const RECT area = ToRECT(rect);
        ::RedrawWindow(pWnd->GetSafeHwnd(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// Sends a WM_MOUSEMOVE at the cursor's current client position, with no buttons or keys reported,
// so that hover states are worked out again; 1 when it was sent, 0 when the page is not shown or
// the cursor position could not be read.
int CKivoraMenuPage::SimulateMouseMove() const
{
    CWnd* pWnd = GetHostWnd();
    POINT point{};
    if (pWnd == nullptr || !::GetCursorPos(&point) || !::ScreenToClient(pWnd->GetSafeHwnd(), &point))
        return 0;
    pWnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    return 1;
}

CSize CKivoraMenuPage::GetPageSize() const
{
    return m_pHost != nullptr ? m_pHost->GetPageSize() : CSize(0, 0);
}

// Without custom settings the page gets the button-face colour and never an image. The fill always
// comes first, so any area the image does not cover shows the colour. SetBkColor makes later
// drawing on the surface use the same colour.
void CKivoraMenuPage::DrawBackground(CDC* pDC, int nOffsetX, int nOffsetY, const CRect& rectPage)
{
    if (pDC == nullptr || pDC->m_hDC == nullptr)
        return;
    const COLORREF clr = m_bUseCustomSettings ? static_cast<COLORREF>(m_BackgroundColor) : ::GetSysColor(COLOR_BTNFACE);
    const bool bShowImage = m_bUseCustomSettings && m_nBackgroundType == kBackgroundImage;
    // The picture is prepared once and kept; a stretched one again when the page size changed.
    if (bShowImage && (!m_nImageLoaded || (m_nImageStretchMode == kImageStretch && m_PreparedSize != GetPageSize())))
        LoadBackgroundImage();

    // The gradient runs from the top colour down to the background colour over the page rectangle.
    if (m_bUseCustomSettings && m_nBackgroundType == kBackgroundGradient)
        FillGradientVertical(static_cast<COLORREF>(m_GradientColorTop), clr, rectPage, pDC);
    else
        pDC->FillSolidRect(rectPage, clr);
    ::SetBkColor(pDC->m_hDC, clr);

    // A failed load leaves only the fill drawn above.
    if (!bShowImage || !m_nImageLoaded)
        return;
    // Any other stretch mode draws nothing over the fill.
    if (m_nImageStretchMode == kImageStretch || m_nImageStretchMode == kImageNatural)
        DrawImagePart(pDC, nOffsetX, nOffsetY, rectPage);
    else if (m_nImageStretchMode == kImageTile)
        TileBackgroundImage(pDC, rectPage);
}

// The image sits at the given offset. The visible part is the clip box cut with the page and then
// with the image. Example: a page (0,0,800,600), a 1000x700 image at (0,0) and a clip box of
// (100,100,200,200) give a visible part of 100x100, so only that part is drawn. A full-page clip
// gives 800x600, equal to the page size, so the whole image is drawn and the page clip trims it.
void CKivoraMenuPage::DrawImagePart(CDC* pDC, int nOffsetX, int nOffsetY, const CRect& rectPage)
{
    const CRect rectImage(nOffsetX, nOffsetY, nOffsetX + m_BackgroundImage.GetWidth(),
                          nOffsetY + m_BackgroundImage.GetHeight());
    CRect rectVisible;
    if (!rectVisible.IntersectRect(ClipBoxOf(pDC, rectPage), rectPage) ||
        !rectVisible.IntersectRect(rectVisible, rectImage))
        return;
    // The page clip keeps an unlimited draw from spilling past the page.
    const CClipToRect clip(pDC, rectPage);
    // Only the visible part is drawn.
    const bool bWhole = rectVisible.Size() == rectPage.Size();
    DrawPictureAt(pDC, m_BackgroundImage, rectImage.TopLeft(), bWhole ? nullptr : &rectVisible);
}

void CKivoraMenuPage::TileBackgroundImage(CDC* pDC, const CRect& rectPage)
{
    const int nImageWidth = m_BackgroundImage.GetWidth();
    const int nImageHeight = m_BackgroundImage.GetHeight();
    if (nImageWidth <= 0 || nImageHeight <= 0)
        return;
    // One extra column or row covers the remainder. Example: a page 800 wide and a 300-wide image
    // give 800/300+1 = 3 columns spanning 0 to 900, and the clip trims the last one. An image at
    // least as wide as the page gets one column.
    const int nColumns = nImageWidth < rectPage.Width() ? rectPage.Width() / nImageWidth + 1 : 1;
    const int nRows = nImageHeight < rectPage.Height() ? rectPage.Height() / nImageHeight + 1 : 1;
    // The clip box is read before CClipToRect narrows it, so tiles are tested against the region
    // the caller set; tiles outside it are skipped.
    const CRect rectClip = ClipBoxOf(pDC, rectPage);
    const CClipToRect clip(pDC, rectPage);
    for (int nRow = 0; nRow < nRows; ++nRow) {
        for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
            const int x = rectPage.left + nColumn * nImageWidth;
            const int y = rectPage.top + nRow * nImageHeight;
            CRect rectMeet;
            if (rectMeet.IntersectRect(rectClip, CRect(x, y, x + nImageWidth, y + nImageHeight)))
                DrawPictureAt(pDC, m_BackgroundImage, CPoint(x, y));
        }
    }
}

bool CKivoraMenuPage::LoadBackgroundImage()
{
    // Releasing first means any failure below leaves no image and m_nImageLoaded at 0.
    ReleaseBackgroundImage();
    if (m_nBackgroundType != kBackgroundImage || m_pHost == nullptr)
        return false;
    const CString strPath = m_pHost->GetPlayer().ResolveRelativePath(m_strImageFilename);
    if (m_BackgroundImage.LoadFile(strPath, ISIMG_UNDETERMINED, true, 0) != ISIMG_OK)
        return false;
    // A 32-bit image is kept as it is; any other depth must convert to RGB.
    bool bReady = m_BackgroundImage.GetBitDepth() == 32 || m_BackgroundImage.ConvertToRGB() == ISIMG_OK;
    if (bReady && m_nImageStretchMode == kImageStretch) {
        const CSize size = GetPageSize();
        bReady = m_BackgroundImage.Resize(size) == ISIMG_OK;
        // The size is recorded so that DrawBackground reloads a stretched image only when the page
        // size differs from it.
        m_PreparedSize = size;
    }
    if (!bReady) {
        ReleaseBackgroundImage();
        return false;
    }
    m_nImageLoaded = 1;
    return true;
}

void CKivoraMenuPage::ReleaseBackgroundImage()
{
    m_BackgroundImage.FreePixels();
    m_nImageLoaded = 0;
    // The size is cleared too, so a later stretched draw cannot mistake a freed image for one
    // prepared at this size.
    m_PreparedSize = CSize(0, 0);
}

// A null pfnFocusableKind accepts every kind. Objects with a tab order of -1 never count as the
// current one. When several match the focus, the last one in the list sets nCurrent.
void CKivoraMenuPage::TabToNextObject(bool bForward, bool (*pfnFocusableKind)(int nKind))
{
    // The control window of an object that can take the focus; null for any other.
    const auto focusable = [pfnFocusableKind](CKivoraBaseObject& object) -> CWnd* {
        if (!object.m_nEnabled || !object.m_nVisible ||
            (pfnFocusableKind != nullptr && !pfnFocusableKind(object.m_nKind)))
            return nullptr;
        CWnd* pWnd = object.GetWnd(false);
        return pWnd != nullptr && pWnd->m_hWnd != nullptr ? pWnd : nullptr;
    };
    // Stays empty when the page is not shown, nothing has the focus, or the focus is on no listed
    // object.
    std::optional<int> nCurrent;
    const HWND hFocus = ::GetFocus();
    if (GetHostWnd() != nullptr && hFocus != nullptr) {
        for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;) {
            auto* pObject = static_cast<CKivoraBaseObject*>(m_ObjectList.GetNext(pos));
            const CWnd* pWnd = pObject != nullptr && pObject->m_nTabOrder != -1 ? focusable(*pObject) : nullptr;
            // A combo box's focus may sit in its edit part.
            if (pWnd != nullptr &&
                (pWnd->m_hWnd == hFocus || (pObject->m_nKind == kKindComboBox && ::GetParent(hFocus) == pWnd->m_hWnd)))
                nCurrent = pObject->m_nTabOrder;
        }
    }
    CKivoraBaseObject* pTarget =
        FindTabTarget(bForward, nCurrent, [&focusable](CKivoraBaseObject& object) { return focusable(object) != nullptr; });
    if (pTarget != nullptr)
        focusable(*pTarget)->SetFocus();
}

// The focus follows the radio button SelectNextRadio returns; nothing happens when it returns none
// or that button has no window.
void CKivoraMenuPage::MoveRadioSelection(const char* pszName, int nKeyCode, const char* pszGroup)
{
    CKivoraRadioButtonObject* pRadio = SelectNextRadio(pszName, nKeyCode, pszGroup);
    CWnd* pWnd = pRadio ? pRadio->GetWnd(false) : nullptr;
    if (pWnd != nullptr && pWnd->m_hWnd != nullptr)
        pWnd->SetFocus();
}

// Flash and video windows are raised to the top of their siblings in list order, so the last one
// listed ends up topmost. SWP_SHOWWINDOW also shows them, without moving or resizing them, and the
// owner's order is left alone.
void CKivoraMenuPage::RaiseMediaWindows()
{
    for (POSITION pos = m_ObjectList.GetHeadPosition(); pos;) {
        auto* pObject = static_cast<CKivoraBaseObject*>(m_ObjectList.GetNext(pos));
        if (pObject == nullptr || (pObject->m_nKind != kKindFlash && pObject->m_nKind != kKindVideo))
            continue;
        const CWnd* pWnd = pObject->GetWnd(false);
        if (pWnd != nullptr && pWnd->m_hWnd != nullptr)
            ::SetWindowPos(pWnd->m_hWnd, HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    }
}

// Invalidates the whole host window without erasing and paints it before returning.
void CKivoraMenuPage::RedrawContainer()
{
    if (CWnd* pWnd = GetHostWnd())
        ::RedrawWindow(pWnd->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
