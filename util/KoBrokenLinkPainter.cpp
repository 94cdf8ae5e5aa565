/*
 * Paints a placeholder for an object that cannot be shown: a framed white rectangle, an icon cut
 * from a bitmap strip, and a message naming the object. SetObject records rectangle, kind and
 * name; Paint then builds the message from the kind's row in a fixed table and draws only when the
 * device context has a handle. For rows without fixed text, m_nReason chooses the not-located or
 * the not-installed wording. The GDI objects, bitmap and image list a paint creates are released
 * before it returns.
 */
#include "util/KoBrokenLinkPainter.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>

// Gives the class MFC run-time type information with CObject as its base.
IMPLEMENT_DYNAMIC(CKoBrokenLinkPainter, CObject)

namespace {

constexpr int kIconSize = 24;
constexpr COLORREF kTransparent = RGB(255, 0, 255);

const char kNotLocated[] = "%s: %s\n\nUnable to display object: File can not be located.";
const char kNotInstalled[] = "%s: %s\n\nUnable to display object: %s is not installed.";

struct KindText {
    int nKind;
    const char* pszCaption;
    const char* pszProduct;
    int nIcon;
    // Formats take caption, name and product in that order; those with two %s ignore the product.
    const char* pszFormat; // null: by reason
};

// Kinds are unique, and nIcon is the image's position in the icon strip.
const KindText kKinds[] = {
    {0, "Button Object", "Ko Button File Format", 0, "%s: %s\n\nError loading .btn file."},
    {3, "Image Object", "Kivora Image", 1,
     "%s: %s\n\nUnable to display object: File can not be loaded."},
    {4, "Flash Object", "Adobe Flash Player", 3, nullptr},
    {5, "Video Object", "Windows Media Player", 2, nullptr},
    {6, "Web Object", "Microsoft Internet Explorer", 4, "%s: %s\n\nError loading URL"},
    {18, "PDF Object", "Adobe Reader", 6, nullptr},
    {19, "QuickTime Object", "Apple QuickTime Player", 7, nullptr},
    {40, "Plugin Object", "Kivora Plugin", 5,
     "%s: %s\n\nUnable to display object: Plugin can not be loaded."},
};

} // namespace

CKoBrokenLinkPainter::CKoBrokenLinkPainter()
    : m_nReason(0), m_nKind(-1), m_rect(0, 0, 100, 100), m_pDC(nullptr), m_nIconIndex(0)
{
}

CKoBrokenLinkPainter::~CKoBrokenLinkPainter() = default;

void CKoBrokenLinkPainter::SetObject(const CRect* pRect, int nKind, LPCTSTR lpszName)
{
    // Without a rectangle nothing changes, not even kind or name.
    if (!pRect)
        return;
    m_nKind = nKind;
    m_rect = *pRect;
    m_strName = lpszName ? lpszName : "";
}

int CKoBrokenLinkPainter::Paint(CDC* pDC)
{
    m_pDC = pDC;
    MakeMessage();
    if (m_pDC && m_pDC->GetSafeHdc())
        DrawPlaceholder();
    return 1;
}

void CKoBrokenLinkPainter::MakeMessage()
{
    const KindText* pKind = nullptr;
    for (const KindText& kind : kKinds)
        if (kind.nKind == m_nKind)
            pKind = &kind;
    // A kind outside the table gets no icon and keeps the message from an earlier call.
    if (!pKind) {
        m_nIconIndex = kNoIcon;
        return;
    }
    m_nIconIndex = pKind->nIcon;
    const char* pszFormat = pKind->pszFormat;
    if (!pszFormat)
        pszFormat = m_nReason == 1 ? kNotLocated : kNotInstalled;
    const char* pszName = m_strName;
    // Measured first, then written into a string of that size; size + 1 leaves room for the
    // terminator snprintf writes. Example: kind 3 with name "logo" gives "Image Object: logo" and
    // the load error.
    const int nLength =
        std::snprintf(nullptr, 0, pszFormat, pKind->pszCaption, pszName, pKind->pszProduct);
    std::string text(nLength > 0 ? nLength : 0, '\0');
    std::snprintf(text.data(), text.size() + 1, pszFormat, pKind->pszCaption, pszName,
                  pKind->pszProduct);
    m_strMessage = text.c_str();
}

void CKoBrokenLinkPainter::DrawPlaceholder()
{
    const HDC hDC = m_pDC->GetSafeHdc();
    RECT rect = ToRECT(m_rect);
    ::SetBkMode(hDC, OPAQUE);
    ::SetBkColor(hDC, RGB(255, 255, 255));

    HBRUSH hWhite = ::CreateSolidBrush(RGB(255, 255, 255));
    HPEN hFrame = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
    HGDIOBJ hOldBrush = ::SelectObject(hDC, hWhite);
    // Both selections are undone before the DeleteObject calls at the end, since GDI objects must
    // not be deleted while selected.
    HGDIOBJ hOldPen = ::SelectObject(hDC, hFrame);
    ::Rectangle(hDC, rect.left, rect.top, rect.right, rect.bottom);

    // The top and left edges again with the pen the device context had before.
    ::SelectObject(hDC, hOldPen);
    ::MoveToEx(hDC, rect.left, rect.top, nullptr);
    ::LineTo(hDC, rect.right - 1, rect.top);
    ::MoveToEx(hDC, rect.left, rect.top, nullptr);
    ::LineTo(hDC, rect.left, rect.bottom - 1);

    ::InflateRect(&rect, -4, -4);
    DrawIcon(rect);

    // Text starts 32 pixels right of the inner edge, past the 24-pixel icon, and 2 down: the
    // default 0,0,100,100 rectangle gives inner 4,4,96,96 and text 36,6,96,96.
    RECT text = rect;
    text.left += 32;
    text.top += 2;
    HGDIOBJ hOldFont = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF clrOldText = ::SetTextColor(hDC, RGB(0, 0, 0));
    // A rectangle too small for any text skips drawing but still has its text color restored.
    if (text.right > text.left && text.bottom > text.top)
        ::DrawTextA(hDC, m_strMessage, -1, &text, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    ::SetTextColor(hDC, clrOldText);

    ::SelectObject(hDC, hOldFont);
    ::SelectObject(hDC, hOldBrush);
    ::DeleteObject(hWhite);
    ::DeleteObject(hFrame);
}

// The kind's icon at the inner top-left corner, 24 x 24 or cut to the inner rectangle.
void CKoBrokenLinkPainter::DrawIcon(const RECT& inner)
{
    // Cut to the inner rectangle: an inner width of 10 draws the icon 10 pixels wide.
    const int nWidth = std::min<int>(kIconSize, inner.right - inner.left);
    const int nHeight = std::min<int>(kIconSize, inner.bottom - inner.top);
    if (m_nIconIndex == kNoIcon || nWidth <= 0 || nHeight <= 0)
        return;
    HBITMAP hStrip = static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleA(nullptr),
                                                       MAKEINTRESOURCEA(kIconStripResource),
                                                       IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!hStrip)
        return;
    HIMAGELIST hImages = ::ImageList_Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, 8, 0);
    if (hImages) {
        // AddMasked splits the strip into 24-pixel-wide images with magenta transparent and copies
        // them, so the strip can be deleted after; the index is checked against how many images it
        // produced.
        if (::ImageList_AddMasked(hImages, hStrip, kTransparent) >= 0 &&
            m_nIconIndex < ::ImageList_GetImageCount(hImages))
            ::ImageList_DrawEx(hImages, m_nIconIndex, m_pDC->GetSafeHdc(), inner.left, inner.top,
                               nWidth, nHeight, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
        ::ImageList_Destroy(hImages);
    }
    ::DeleteObject(hStrip);
}
