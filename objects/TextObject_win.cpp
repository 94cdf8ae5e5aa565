// The Label in play: drawing turned text, its mouse states and fitting its font to a rectangle.
#include "objects/TextObject.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "objects/MenuPage.h"
#include "objects/ObjectPlay_win.h"
#include "objects/ProjectInfo.h"
#include "objects/TextLayoutCache_win.h"
#include "objects/TextObjectPlay_win.h"
#include "platform/classlib/dc.h"
#include "util/KoFontMeasure.h"

namespace {

// The block of the text with the font's description unturned: widest line + 6 by the lines'
// height + 6.
CSize MeasureUnturned(const CString& text, const CKoFont& font, int nHeight, CDC* pDC)
{
    CRect block(0, 0, 0, 0);
    // Escapement 0 measures the text flat whatever the label's orientation. Draw passes the real
    // escapement instead.
    MeasureTextBlock(text, nHeight, font.m_nWeight, font.m_bItalic, font.m_bUnderline, font.m_bStrikeOut,
                     font.m_nCharSet, font.m_strFaceName, pDC, 0, TRUE, block);
    return block.Size();
}

// DT_CENTER or DT_RIGHT for the alignment, right-to-left reading for such projects.
UINT TextFormat(const CKivoraBaseObject& object, int nAlignment, UINT nBase)
{
    UINT nFormat = nBase;
    // Any other alignment value adds no flag, so DT_LEFT (zero) applies.
    if (nAlignment == 1)
        nFormat |= DT_CENTER;
    else if (nAlignment == 2)
        nFormat |= DT_RIGHT;
    if (IsProjectRightToLeft(object))
        nFormat |= DT_RTLREADING;
    return nFormat;
}

// The text's layouts kept between paints: the text block and the width of each line.
constexpr int kTagBlock = 1;
// The tags keep cached layouts apart: the block is one entry at index 0, and each line width is
// keyed by its line index and the format.
constexpr int kTagLineWidth = 2;

// DT_CALCRECT only measures: DrawTextA grows rc to the line's extent without drawing, so the width
// is right minus left.
int LineWidth(HDC hDC, const CString& line, UINT nFormat)
{
    RECT rc{0, 0, 0, 0};
    ::DrawTextA(hDC, line, line.GetLength(), &rc, nFormat | DT_CALCRECT | DT_NOCLIP);
    return rc.right - rc.left;
}

void DrawLine(HDC hDC, const CString& line, RECT box, UINT nFormat)
{
    // DrawTextExA takes a non-const string pointer, so the line is copied and the copy's buffer is
    // lent to it.
    CString text = line;
    ::DrawTextExA(hDC, text.GetBuffer(text.GetLength()), text.GetLength(), &box, nFormat | DT_NOCLIP, nullptr);
    text.ReleaseBuffer();
}

}  // namespace

void CKivoraTextObject::Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int)
{
    // A hidden label sets an empty tooltip rectangle, so no tooltip covers the area it would take.
    if (!m_nVisible) {
        SetObjectToolRect(pToolTip, pParent, *this, CRect(0, 0, 0, 0));
        return;
    }
    if (pDC == nullptr)
        return;
    const HDC hDC = pDC->GetSafeHdc();
    // Escapement is in tenths of a degree, so 90 becomes 900. It is set before GetFont so the font
    // taken from the cache is turned by the orientation.
    m_font.m_nEscapement = m_nOrientation * 10;
    CTextLayoutCache& cache = m_textCache;
    const HFONT hFont = cache.GetFont(m_font);
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    // When the cache gives no font, the context's current font is used and nothing is restored.
    const HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    const COLORREF crOld =
        ::SetTextColor(hDC, StateTextColor(m_nDrawState, m_crColorNormal, m_crColorHighlight, m_crColorDown, m_crColorDisabled));
    const UINT nFormat = TextFormat(*this, m_nAlignment, DT_NOPREFIX | DT_EXPANDTABS);
    cache.Prepare(hDC, m_strText);

    // Measured with the label's own escapement, unlike MeasureUnturned. The block's width mw is
    // the length laid along the text and its height mh the extent across the lines.
    const CRect block = cache.Remember(kTagBlock, 0, CSize(), 0, [&] {
        CRect measured(0, 0, 0, 0);
        MeasureTextBlock(m_strText, m_font.m_nHeight, m_font.m_nWeight, m_font.m_bItalic, m_font.m_bUnderline,
                         m_font.m_bStrikeOut, m_font.m_nCharSet, m_font.m_strFaceName, pDC, m_font.m_nEscapement,
                         FALSE, measured);
        return CTextLayoutCache::Layout{measured, measured.Height()};
    }).rect;
    const int mw = block.Width();
    const int mh = block.Height();
    CStringArray lines;
    SplitTextLines(m_strText, lines);
    // n is at least 1, so the per-line offsets i * W / n never divide by zero when the text splits
    // into no lines.
    const int n = std::max(1, static_cast<int>(lines.GetSize()));
    // A line's width as measuring it alone gives (kept with the text's other layouts).
    auto lineWidth = [&](int i) {
        return cache.Remember(kTagLineWidth, i, CSize(), nFormat, [&] {
            const int nWidth = LineWidth(hDC, lines[i], nFormat);
            return CTextLayoutCache::Layout{CRect(0, 0, nWidth, 0), 0};
        }).rect.Width();
    };
    // r refers to m_rect itself, so each case resizes the label's rectangle to the text before
    // drawing.
    CRect& r = m_rect;
    const bool bAligned = m_nAlignment == 1 || m_nAlignment == 2;

    // Each non-empty line by itself in its box; an aligned line is measured in its box first and
    // moved along the line.
    auto drawTurnedLines = [&](auto boxOfLine, auto shiftBox) {
        for (int i = 0; i < static_cast<int>(lines.GetSize()); ++i) {
            const CString& line = lines[i];
            if (line.IsEmpty())
                continue;
            RECT box = boxOfLine(i);
            if (bAligned) {
                ::DrawTextA(hDC, line, line.GetLength(), &box, nFormat | DT_CALCRECT | DT_NOCLIP);
                shiftBox(box, static_cast<int>(box.right - box.left));
            }
            DrawLine(hDC, line, box, nFormat);
        }
    };
    // The shift of an aligned line in a length: half the free space centred, all of it right.
    auto alignShift = [&](int nLength, int lw) { return m_nAlignment == 1 ? (nLength - lw) / 2 : nLength - lw; };

    switch (m_nOrientation) {
    case 0: {
        r.right = r.left + mw;
        r.bottom = r.top + mh;
        // Unturned text is drawn in one call: without DT_SINGLELINE, DrawText breaks the lines and
        // applies the alignment itself.
        DrawLine(hDC, m_strText, RECT{r.left + 2, r.top, r.right + 2, r.bottom}, nFormat);
        break;
    }
    case 90: {
        // At 90 the rectangle keeps its bottom-left corner. Its height becomes the block's width
        // and its width the block's height.
        r.top = r.bottom - mw;
        r.right = r.left + mh;
        // A line measured alone can be longer than the block's width. The rectangle then grows
        // downward from its top to the longest such line.
        for (int i = 0; i < static_cast<int>(lines.GetSize()); ++i)
            if (!lines[i].IsEmpty() && lineWidth(i) > r.Height())
                r.bottom = r.top + lineWidth(i);
        const int W = r.Width();
        const int H = r.Height();
        drawTurnedLines([&](int i) { return RECT{r.left - 1 + i * W / n, r.bottom - 2, r.right, r.bottom + H + 2}; },
                        [&](RECT& box, int lw) { ::OffsetRect(&box, 0, -alignShift(H, lw)); });
        break;
    }
    case 180: {
        r.right = r.left + mw;
        r.bottom = r.top + mh;
        for (int i = 0; i < static_cast<int>(lines.GetSize()); ++i)
            if (!lines[i].IsEmpty() && lineWidth(i) > r.Width())
                r.right = r.left + lineWidth(i);
        const int W = r.Width();
        const int H = r.Height();
        drawTurnedLines([&](int i) { return RECT{r.right - 2, r.top + H - i * H / n, r.right + W + 2, r.bottom + H}; },
                        [&](RECT& box, int lw) { ::OffsetRect(&box, -alignShift(W, lw), 0); });
        break;
    }
    case 270: {
        // The long-line check runs against the current rectangle before the height is set. A
        // longer line moves the top up, then the bottom is placed mw below that top.
        for (int i = 0; i < static_cast<int>(lines.GetSize()); ++i)
            if (!lines[i].IsEmpty() && lineWidth(i) > r.Height())
                r.top = r.bottom - lineWidth(i);
        r.bottom = r.top + mw;
        r.right = r.left + mh;
        const int W = r.Width();
        const int H = r.Height();
        // Lines are laid from the right edge leftward, and each box starts at the top edge.
        drawTurnedLines([&](int i) { return RECT{r.right - 1 - i * W / n, r.top + 2, r.right + H, r.bottom + 2}; },
                        [&](RECT& box, int lw) { ::OffsetRect(&box, 0, alignShift(H, lw)); });
        break;
    }
    default:
        break;  // no other orientation is drawn
    }

    ::SetTextColor(hDC, crOld);
    if (hOldFont != nullptr)
        ::SelectObject(hDC, hOldFont);
    ::SetBkMode(hDC, nOldMode);
    // The tooltip area follows the rectangle as it was resized above.
    SetObjectToolRect(pToolTip, pParent, *this, m_rect);
}

// Growing stops at a bound that no fitting text reaches.
int CKivoraTextObject::FitFontHeight(CDC* pDC, const CKoFont& font, const CString& text, const CRect& target, int nMarginX,
                  int nMarginY)
{
    if (pDC == nullptr || text.IsEmpty())
        return font.m_nHeight;
    // The margins are capped at the target's size so the space left is never negative. A 100x40
    // target with margins of 6 leaves 94x34.
    const int nWidth = target.Width() - std::min(nMarginX, target.Width());
    const int nHeight = target.Height() - std::min(nMarginY, target.Height());
    // The search works on the magnitude and puts the sign back at the end. Under the Windows font
    // convention, a negative height means character height and a positive one cell height.
    const int nSign = font.m_nHeight < 0 ? -1 : 1;
    // For a 100x40 target the growth stops at 2 * 100 + 2 = 202.
    const int nLimit = 2 * std::max(target.Width(), target.Height()) + 2;
    int nMagnitude = std::max(1, std::abs(font.m_nHeight));
    auto measure = [&](int nMag) {
        const CSize block = MeasureUnturned(text, font, nSign * nMag, pDC);
        // MeasureUnturned adds 6 to each side. Removing it compares the bare text with the target
        // less the margins.
        return CSize(block.cx - 6, block.cy - 6);
    };
    CSize block = measure(nMagnitude);
    // Growth continues while either direction falls short, so it ends at the first size that fills
    // both, or at the bound.
    while (nMagnitude < nLimit && (block.cx < nWidth || block.cy < nHeight))
        block = measure(++nMagnitude);
    // Then the size shrinks while either direction overflows, stopping at 2 so the font never
    // reaches zero.
    while (nMagnitude > 2 && (block.cx > nWidth || block.cy > nHeight))
        block = measure(--nMagnitude);
    return nSign * nMagnitude;
}

bool CKivoraTextObject::RememberLayout()
{
    const bool bRemembered = CKivoraBaseObject::RememberLayout();
    // Without a host the fit rectangle stays as it was, so page resizes go on fitting to the last
    // rectangle recorded with a host.
    if (GetHost() != nullptr)
        m_FitRect = m_rect;
    return bRemembered;
}

void CKivoraTextObject::OnMouseOver(int, int)
{
    TextObjectMouseOver(*this, {m_nHighlightSound, m_strHighlightSoundFile, m_nClickSound, m_strClickSoundFile});
}

void CKivoraTextObject::OnMouseOut(int, int)
{
    TextObjectMouseOut(*this);
}

void CKivoraTextObject::OnLButtonDown(int, int)
{
    TextObjectLButtonDown(*this, {m_nHighlightSound, m_strHighlightSoundFile, m_nClickSound, m_strClickSoundFile});
}

void CKivoraTextObject::OnLButtonUp(int, int)
{
    TextObjectLButtonUp(*this);
}

void CKivoraTextObject::OnRButtonUp(int, int)
{
    RunRightClickEvent(*this);
}

void CKivoraTextObject::OnPageResized(int nPageWidth, int nPageHeight)
{
    // A page about to be shown follows the size too: it measures on the screen until it has a host.
    if (m_nResizeFlags == 0)
        return;
    const CRect rectOld = m_rect;
    // AnchoredRect works from m_rect, so m_FitRect is placed there while the anchored rectangle is
    // computed, then the current rectangle is restored.
    m_rect = m_FitRect;
    const CRect rectFit = AnchoredRect(nPageWidth, nPageHeight);
    m_rect = rectOld;
    {
        CMeasureDC dc(*this);
        // The font is refitted to the unturned shape of the anchored rectangle even when that
        // rectangle is unchanged. The 6-pixel margins match what MeasureUnturned adds, and without
        // a context the height stays.
        m_font.m_nHeight = FitFontHeight(dc.Get(), m_font, m_strText, UnturnedRect(rectFit, m_nOrientation), 6, 6);
    }
    // When the anchored rectangle equals the fit rectangle, the label's rectangle is left as it
    // is.
    if (rectFit == m_FitRect)
        return;
    m_FitRect = rectFit;
    // Repainting before and after the move redraws both the old and the new area.
    RepaintObjectNow(*this);
    m_rect = m_FitRect;
    m_bMoved = true;
    RepaintObjectNow(*this);
}

void CKivoraTextObject::SetText(const CString& strText)
{
    // Compared before storing, so the same text with an unchanged rectangle causes no redraw.
    const bool bTextChanged = strText != m_strText;
    m_strText = strText;
    CKivoraMenuPage* pContainer = GetContainer();
    if (pContainer == nullptr || pContainer->GetHostWnd() == nullptr)
        return;
    const CRect rectOld = m_rect;
    if (m_nAutoSize != 0) {
        m_rect = CalcTextRect();
        // Records the new rectangle as the layout. With a host, RememberLayout also makes it the
        // fit rectangle.
        RememberLayout();
    }
    if ((bTextChanged || m_rect != rectOld) && pContainer->IsHostRedrawEnabled()) {
        CRect rectRedraw;
        // One redraw of the union covers both the area given up and the area gained.
        rectRedraw.UnionRect(rectOld, m_rect);
        pContainer->RedrawRect(rectRedraw);
    }
}

void CKivoraTextObject::FitFontToRect()
{
    CMeasureDC dc(*this);
    if (dc.Get() == nullptr || m_strText.IsEmpty())
        return;
    // Fitting works on the unturned shape, so at 90 and 270 a 40x100 rectangle is fitted as
    // 100x40.
    const CRect target = UnturnedRect(m_rect, m_nOrientation);
    CKoFont byWidth = m_font;
    CKoFont byHeight = m_font;
    // The fitting measures against the rectangle it is given and resizes it.
    CRect sized = target;
    // Two candidate heights are computed: one fitted to the width and one to the height.
    FitFontSizeToWidth(byWidth, m_strText, target, dc.Get(), FALSE, sized);
    sized = target;
    FitFontSizeToHeight(byHeight, m_strText, target, dc.Get(), FALSE, sized);
    // Both candidates are measured with the same font description and differ only in height, so
    // their blocks can be compared.
    const CSize blockWidth = MeasureUnturned(m_strText, m_font, byWidth.m_nHeight, dc.Get());
    const CSize blockHeight = MeasureUnturned(m_strText, m_font, byHeight.m_nHeight, dc.Get());
    const long long nAreaWidth = static_cast<long long>(blockWidth.cx) * blockWidth.cy;
    const long long nAreaHeight = static_cast<long long>(blockHeight.cx) * blockHeight.cy;
    // The smaller block wins, and on equal areas the height fit is taken. For example, 200x50 =
    // 10000 beats 240x60 = 14400. The product is taken in long long so it cannot overflow int.
    const bool bWidthWins = nAreaWidth < nAreaHeight;
    m_font.m_nHeight = bWidthWins ? byWidth.m_nHeight : byHeight.m_nHeight;
    // The rectangle takes the winning block's size at the orientation.
    m_rect = FittedRectFor(m_rect, m_nOrientation, bWidthWins ? blockWidth : blockHeight);
}

CRect CKivoraTextObject::CalcTextRect() const
{
    CMeasureDC dc(*this);
    // Without a context the rectangle is returned unchanged.
    if (dc.Get() == nullptr)
        return m_rect;
    return TextRectFor(m_rect, m_nOrientation, MeasureUnturned(m_strText, m_font, m_font.m_nHeight, dc.Get()));
}
