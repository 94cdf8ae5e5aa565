/*
 * Measures text in GDI device contexts to size text objects. MeasureLines splits a text with
 * SplitTextLines and records the widest line and the line height in the font currently selected;
 * FitFontSize drives it, stepping a CKoFont's height through CSelectedFont until the text's extent
 * crosses the rectangle's width or height. MeasureFontCharacters and MeasureFontPairs fill a
 * CTextCharTable for line breaking: the first with each single byte's width and break class and
 * the font's lead bytes, the second with the double-byte characters a given text uses, so it must
 * follow the first on the same font.
 */
#include "util/KoFontMeasure.h"

#include <array>
#include <cstdlib>

#include "platform/classlib/gdiobj.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"

namespace {

// The vertical resolution of a window's device context (the screen's for no window).
int VerticalPixelsPerInch(HWND hWnd)
{
    HDC hDC = ::GetDC(hWnd);
    const int nPixels = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::ReleaseDC(hWnd, hDC);
    return nPixels;
}

// A text's lines measured in the device context's current font.
struct TextLines {
    CStringArray lines;
    INT_PTR nWidest = 0;      // index of the widest line (the first of equally wide ones)
    int nWidestWidth = 0;     // negative when the measuring failed
    int nLineHeight = 0;      // the font's character cell height

    int Count() const { return static_cast<int>(lines.GetSize()); }
    const CString& Widest() const { return lines[nWidest]; }
};

void MeasureLines(const CString& text, CDC* pDC, TextLines& measured)
{
    SplitTextLines(text, measured.lines);
    measured.nWidest = 0;
    // GetStringExtent gives -1 when measuring fails, so a failed first line leaves the width
    // negative, which FitFontSize takes as the end of its search.
    measured.nWidestWidth = -1;
    for (INT_PTR i = 0; i < measured.lines.GetSize(); ++i) {
        const int nWidth = GetStringExtent(measured.lines[i], pDC).cx;
        // The first line always takes the slot and later ones only when strictly wider, so the
        // first of equally wide lines is kept.
        if (i == 0 || nWidth > measured.nWidestWidth) {
            measured.nWidest = i;
            measured.nWidestWidth = nWidth;
        }
    }
    TEXTMETRICA metrics{};
    // A line height of 0 when the metrics cannot be read.
    measured.nLineHeight = ::GetTextMetricsA(pDC->m_hDC, &metrics) ? metrics.tmHeight : 0;
}

// A font larger than this is never needed to fill a rectangle; the growth of a fit stops there
// when the text's extent does not grow with the font (lines without glyphs of any width).
constexpr int kMaxFitFontHeight = 4096;

// Selects the description's font into the device context for the life of the object.
class CSelectedFont {
public:
    explicit CSelectedFont(CDC* pDC) : m_hDC(pDC->m_hDC) {}
    ~CSelectedFont() { Release(); }
    CSelectedFont(const CSelectedFont&) = delete;
    CSelectedFont& operator=(const CSelectedFont&) = delete;

    void Select(const CKoFont& font)
    {
        // The earlier font goes back into the device context before m_font is deleted; when
        // creation fails, m_hOld stays null and the context keeps its earlier font.
        Release();
        if (CKoFont::CreateCFont(&m_font, font))
            m_hOld = ::SelectObject(m_hDC, m_font);
    }

private:
    void Release()
    {
        if (m_hOld != nullptr)
            ::SelectObject(m_hDC, m_hOld);
        m_hOld = nullptr;
        m_font.DeleteObject();
    }

    // Held as a bare handle: the CDC must outlive this object, whose destructor selects the old
    // font back.
    HDC m_hDC;
    HGDIOBJ m_hOld = nullptr;
    CFont m_font;
};

int FitFontSize(CKoFont& font, const CString& text, const CRect& refRect, CDC* pDC, BOOL bExact,
                CRect& rect, bool bWidth)
{
    // The font is left untouched in this case.
    if (text.IsEmpty() || pDC == nullptr) {
        rect.right = rect.left + 5;
        rect.bottom = rect.top + 5;
        return -1;
    }
    CSelectedFont selected(pDC);
    selected.Select(font);
    TextLines measured;
    MeasureLines(text, pDC, measured);
    auto extentOf = [bWidth](const TextLines& m, int nMargin) {
        return bWidth ? m.nWidestWidth + nMargin : (m.nLineHeight + nMargin) * m.Count();
    };
    const int nTarget = bWidth ? rect.Width() : rect.Height();
    const int nFirstExtent = extentOf(measured, 0);
    // The direction is chosen once, from the starting font: a smaller extent grows the font, an
    // equal or larger one shrinks it. Target 200 and a first extent of 150 give bGrow, step -1 and
    // a gap of 50.
    const bool bGrow = nFirstExtent < nTarget;
    const int nFirstGap = std::abs(nTarget - nFirstExtent);
    const int nStep = bGrow ? -1 : 1;  // a more negative height is a larger font
    // Lines that are all empty keep their width at every size: there is nothing to widen.
    const bool bNothingToWiden = bWidth && bGrow && measured.Widest().IsEmpty();
    while (!bNothingToWiden) {
        font.m_nHeight += nStep;
        // A shrink ends at height -1: width mode still measures height 0 (GDI's default size) once
        // before that, height mode does not.
        if (font.m_nHeight > 0 || (!bWidth && font.m_nHeight == 0)) {
            font.m_nHeight = -1;
            break;
        }
        // Growth is capped at -4096 even when the extent never reaches the target.
        if (font.m_nHeight < -kMaxFitFontHeight) {
            font.m_nHeight = -kMaxFitFontHeight;
            break;
        }
        selected.Select(font);
        MeasureLines(text, pDC, measured);
        // A failed measure ends the search at the height just tried.
        if (measured.nWidestWidth < 0)
            break;
        const int nExtent = extentOf(measured, 6);
        // Growing stops once the extent reaches the target (bExact) or passes it; shrinking once
        // it is at or under (bExact) or below it.
        const bool bCrossed = bGrow ? (bExact ? nExtent >= nTarget : nExtent > nTarget)
                                    : (bExact ? nExtent <= nTarget : nExtent < nTarget);
        if (bCrossed) {
            // The crossing height is kept unless the starting gap was smaller. Starting gap 5 and
            // crossing extent 204 against target 200 (gap 4) keep it; a crossing extent of 206
            // (gap 6) steps back one unit.
            if (nFirstGap < std::abs(nExtent - nTarget))
                font.m_nHeight -= nStep;
            break;
        }
    }
    // Measured again at the final height, since the loop may have stepped back or stopped at a
    // limit without measuring.
    selected.Select(font);
    MeasureLines(text, pDC, measured);
    const int nBlockHeight = measured.nLineHeight * measured.Count() + 6;
    const int nBlockWidth = measured.nWidestWidth + 6;
    // The side that matches refRect stays put: a shared top grows the block downward, otherwise
    // the bottom stays and the top moves; likewise for left and right.
    if (rect.top == refRect.top)
        rect.bottom = rect.top + nBlockHeight;
    else
        rect.top = rect.bottom - nBlockHeight;
    if (rect.left == refRect.left)
        rect.right = rect.left + nBlockWidth;
    else
        rect.left = rect.right - nBlockWidth;
    return font.m_nHeight;
}

// The code page in which the A functions read text in the device context's current font.
UINT FontCodePage(HDC hDC)
{
    CHARSETINFO info{};
    // TCI_SRCCHARSET takes the character set in the pointer argument itself, hence the cast
    // through a pointer-sized integer.
    const auto nCharSet = static_cast<UINT_PTR>(static_cast<UINT>(::GetTextCharset(hDC)));
    if (::TranslateCharsetInfo(reinterpret_cast<DWORD*>(nCharSet), &info, TCI_SRCCHARSET))
        return info.ciACP;
    // A character set with no known code page falls back to the system's ANSI code page.
    return CP_ACP;
}

// The break class of the character that the bytes encode in the code page.
LineBreakClass ClassOfBytes(UINT nCodePage, const char* pBytes, int nLength)
{
    WCHAR wide[2] = {};
    // Bytes that do not convert count as Alphabetic.
    if (::MultiByteToWideChar(nCodePage, 0, pBytes, nLength, wide, 2) < 1)
        return LineBreakClass::Alphabetic;
    return LineBreakClassOf(wide[0]);
}

// The break classes of single bytes, each a character of its own in the code page.
void ClassesOfSingleBytes(UINT nCodePage, const char* pBytes, int nCount, LineBreakClass* pClasses)
{
    std::array<WCHAR, 256> wide{};
    // Converting all the bytes at once holds only when each byte gives exactly one wide character;
    // otherwise each byte is converted on its own.
    if (::MultiByteToWideChar(nCodePage, 0, pBytes, nCount, wide.data(), static_cast<int>(wide.size())) == nCount) {
        for (int i = 0; i < nCount; ++i)
            pClasses[i] = LineBreakClassOf(wide[static_cast<size_t>(i)]);
        return;
    }
    for (int i = 0; i < nCount; ++i)
        pClasses[i] = ClassOfBytes(nCodePage, pBytes + i, 1);
}

}  // namespace

void MeasureFontCharacters(HDC hDC, CTextCharTable& table)
{
    const UINT nCodePage = FontCodePage(hDC);
    // The single bytes side by side, measured in one go: the glyphs' widths add up.
    std::array<char, 256> singles{};
    int nSingles = 0;
    for (int n = 0; n < 256; ++n) {
        // Lead bytes are only recorded, and are left out of the run, so they are never measured as
        // characters.
        if (::IsDBCSLeadByteEx(nCodePage, static_cast<BYTE>(n)))
            table.SetLeadByte(static_cast<unsigned char>(n));
        else
            singles[static_cast<size_t>(nSingles++)] = static_cast<char>(n);
    }
    std::array<int, 256> extents{};
    SIZE size{};
    // The extents are cumulative: extents[i] is the width of the first i + 1 bytes. A failed call
    // leaves every width 0.
    if (!::GetTextExtentExPointA(hDC, singles.data(), nSingles, 0, nullptr, extents.data(), &size))
        extents.fill(0);
    std::array<LineBreakClass, 256> classes{};
    ClassesOfSingleBytes(nCodePage, singles.data(), nSingles, classes.data());
    for (size_t i = 0; i < static_cast<size_t>(nSingles); ++i) {
        // Cumulative extents 7, 15, 22 give widths 7, 8, 7.
        const int nWidth = extents[i] - (i > 0 ? extents[i - 1] : 0);
        table.SetByte(static_cast<unsigned char>(singles[i]), {nWidth, classes[i]});
    }
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(hDC, &metrics);
    // With tmAveCharWidth 7 a tab is 56 wide; metrics that cannot be read leave both the tab width
    // and the line height 0.
    table.SetTabWidth(metrics.tmAveCharWidth * 8);
    table.SetLineHeight(metrics.tmHeight);
}

void MeasureFontPairs(HDC hDC, const CString& text, CTextCharTable& table)
{
    // Without lead bytes no character takes two bytes, so there is nothing to measure.
    if (!table.HasLeadBytes())
        return;
    const UINT nCodePage = FontCodePage(hDC);
    const char* p = text.GetString();
    const char* pEnd = p + text.GetLength();
    while (p < pEnd) {
        CTextCharTable::Char c;
        // Only two-byte steps are measured, and each pair only once, however often it occurs in
        // the text.
        const int nBytes = table.Next(p, pEnd, c);
        const auto nLead = static_cast<unsigned char>(p[0]);
        if (nBytes == 2 && !table.HasPair(nLead, static_cast<unsigned char>(p[1]))) {
            SIZE size{};
            ::GetTextExtentPoint32A(hDC, p, 2, &size);
            table.SetPair(nLead, static_cast<unsigned char>(p[1]), {size.cx, ClassOfBytes(nCodePage, p, 2)});
        }
        p += nBytes;
    }
}

int FontHeightToPoints(int nHeight)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    // The sign flips because heights are negative for the character height: -16 at 96 pixels per
    // inch gives 12 points, MulDiv rounding.
    return -::MulDiv(nHeight, 72, VerticalPixelsPerInch(pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr));
}

int FontPointsToHeight(int nPoints)
{
    // Uses the desktop window's resolution rather than the main window's: 12 points at 96 pixels
    // per inch gives -16.
    return -::MulDiv(nPoints, VerticalPixelsPerInch(::GetDesktopWindow()), 72);
}

CSize GetStringExtent(const CString& text, CDC* pDC)
{
    SIZE size{};
    // -1 by -1 for a null device context or a failed measurement.
    if (pDC == nullptr || !::GetTextExtentPoint32A(pDC->m_hDC, text, text.GetLength(), &size))
        return CSize(-1, -1);
    return CSize(size.cx, size.cy);
}

bool MeasureWindowText(HWND hWnd, HGDIOBJ hFont, const CString& text, SIZE& extent, int& nLineHeight)
{
    const HDC hDC = ::GetDC(hWnd);
    if (hDC == nullptr)
        return false;
    // The font is selected only for the measuring, then the old one goes back in and the context
    // is released.
    const HGDIOBJ hOldFont = ::SelectObject(hDC, hFont);
    ::GetTextExtentPoint32A(hDC, text, text.GetLength(), &extent);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(hDC, &metrics);
    nLineHeight = metrics.tmHeight;
    ::SelectObject(hDC, hOldFont);
    ::ReleaseDC(hWnd, hDC);
    return true;
}

void MeasureTextBlock(const CString& text, int nHeight, int nWeight, BYTE bItalic, BYTE bUnderline,
                      BYTE bStrikeOut, BYTE nCharSet, const CString& faceName, CDC* pDC,
                      int nEscapement, BOOL bSelectFont, CRect& rect)
{
    if (text.IsEmpty() || pDC == nullptr) {
        rect.right = rect.left + 5;
        rect.bottom = rect.top + 5;
        return;
    }
    CFont font;
    HGDIOBJ hOld = nullptr;
    // The font is made only with bSelectFont and only if creation succeeds, always with
    // antialiased quality; otherwise the context's current font is measured.
    if (bSelectFont && font.CreateFont(nHeight, 0, nEscapement, nEscapement, nWeight, bItalic,
                                       bUnderline, bStrikeOut, nCharSet, OUT_DEFAULT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, 0, faceName))
        hOld = ::SelectObject(pDC->m_hDC, font);
    TextLines measured;
    MeasureLines(text, pDC, measured);
    // A single line is laid out as the whole text just as given.
    const CString widest = measured.Count() == 1 ? text : measured.Widest();
    // When every line is empty the block is 6 wide and 6 per line: "\n\n" gives three lines, 18
    // high.
    if (widest.IsEmpty()) {
        rect.right = rect.left + 6;
        rect.bottom = rect.top + 6 * measured.Count();
    } else {
        RECT laidOut = ToRECT(rect);
        ::DrawTextA(pDC->m_hDC, widest, widest.GetLength(), &laidOut,
                    DT_CALCRECT | DT_NOPREFIX | DT_NOCLIP | DT_EXPANDTABS);
        // Only the widest line is laid out; its height times the line count, plus 6, gives the
        // block height. A widest line of 120 by 16 across three lines gives 126 by 54.
        rect.right = rect.left + (laidOut.right - laidOut.left) + 6;
        rect.bottom = rect.top + (laidOut.bottom - laidOut.top) * measured.Count() + 6;
    }
    if (hOld != nullptr)
        ::SelectObject(pDC->m_hDC, hOld);
}

int FitFontSizeToWidth(CKoFont& font, const CString& text, const CRect& refRect, CDC* pDC,
                       BOOL bExact, CRect& rect)
{
    return FitFontSize(font, text, refRect, pDC, bExact, rect, true);
}

int FitFontSizeToHeight(CKoFont& font, const CString& text, const CRect& refRect, CDC* pDC,
                        BOOL bExact, CRect& rect)
{
    return FitFontSize(font, text, refRect, pDC, bExact, rect, false);
}
