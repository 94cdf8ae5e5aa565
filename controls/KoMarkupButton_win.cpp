// The markup button.
#include "controls/KoMarkupButton.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "controls/MarkupButtonThemes.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/wintypes.h"
#include "util/ISImageEx.h"

namespace {

// Both gaps are in pixels. The caption and image are placed inside the client area shrunk by
// kPadding on every side, and kGap is put between image and caption only when they are placed
// together and the caption has some width.
constexpr int kPadding = 4;  // between the border and the content
constexpr int kGap = 4;      // between the image and the caption

// The window's font in the eight combinations of bold, italic and underline, made when first asked
// for and deleted with the set.
class CStyleFonts {
public:
    // A null font from WM_GETFONT falls back to the stock GUI font. The base font is never deleted
    // here, because slot 0 of m_fonts is never filled and Get returns the base directly for the
    // plain style.
    explicit CStyleFonts(HFONT hBase) : m_hBase(hBase != nullptr ? hBase : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))) {}
    // Each derived font is deleted here, so callers must have it deselected from any DC by then;
    // Place and DrawItem do this by restoring the DC before the set goes out of scope.
    ~CStyleFonts()
    {
        for (HFONT hFont : m_fonts) {
            if (hFont != nullptr)
                ::DeleteObject(hFont);
        }
    }
    CStyleFonts(const CStyleFonts&) = delete;
    CStyleFonts& operator=(const CStyleFonts&) = delete;

    // The style picks one of eight slots by a bit per attribute: bold 1, italic 2, underline 4.
    // For example, a bold hyperlink gives 1|4 = 5. A failed CreateFontIndirect leaves the slot
    // null, so the base font is used and creation is tried again on the next call.
    HFONT Get(const MarkupStyle& style)
    {
        const bool bUnderline = style.bUnderline || style.nLink >= 0;  // hyperlinks are underlined
        const int nIndex = (style.bBold ? 1 : 0) | (style.bItalic ? 2 : 0) | (bUnderline ? 4 : 0);
        if (nIndex == 0)
            return m_hBase;
        if (m_fonts[nIndex] == nullptr) {
            LOGFONTA font{};
            ::GetObjectA(m_hBase, sizeof(font), &font);
            if (style.bBold)
                font.lfWeight = std::max<LONG>(font.lfWeight, FW_BOLD);
            font.lfItalic = font.lfItalic || style.bItalic;
            font.lfUnderline = font.lfUnderline || bUnderline;
            m_fonts[nIndex] = ::CreateFontIndirectA(&font);
        }
        return m_fonts[nIndex] != nullptr ? m_fonts[nIndex] : m_hBase;
    }

private:
    HFONT m_hBase;
    std::array<HFONT, 8> m_fonts{};
};

// The column (0 left, 1 right, 2 centre) and row (0 centre, 1 top, 2 bottom) of the caption from
// the window style's alignment bits; no bits centre it both ways.
void AlignmentOfStyle(LONG nStyle, int& nColumn, int& nRow)
{
    // BS_CENTER is BS_LEFT|BS_RIGHT, so masking with it yields left, right, both (centre) or
    // neither (also centre). BS_VCENTER works the same way with BS_TOP and BS_BOTTOM.
    switch (nStyle & BS_CENTER) {
    case BS_LEFT: nColumn = 0; break;
    case BS_RIGHT: nColumn = 1; break;
    default: nColumn = 2; break;
    }
    switch (nStyle & BS_VCENTER) {
    case BS_TOP: nRow = 1; break;
    case BS_BOTTOM: nRow = 2; break;
    default: nRow = 0; break;
    }
}

// A box of the size placed in the area by column and row.
CRect PlaceBox(const CRect& area, CSize size, int nColumn, int nRow)
{
    // A centred box takes half the spare room. For example, a 40-wide box in an area from 4 to 96
    // starts at 4 + (92 - 40) / 2 = 30. A box larger than the area overhangs it, evenly on both
    // sides when centred.
    const int x = nColumn == 0 ? area.left : nColumn == 1 ? area.right - size.cx : area.left + (area.Width() - size.cx) / 2;
    const int y = nRow == 1 ? area.top : nRow == 2 ? area.bottom - size.cy : area.top + (area.Height() - size.cy) / 2;
    return CRect(x, y, x + size.cx, y + size.cy);
}

void FillGradient(HDC hDC, const CRect& rect, ThemeColor crTop, ThemeColor crBottom)
{
    // Each channel is mixed per row as top + (bottom - top) * y / height, for blue, green and red
    // at shifts 16, 8 and 0. With height 10, a channel going from 0 to 200 is 100 at row 5 and 180
    // at the last row, row 9. The max with 1 only guards the division, since an empty rect draws
    // no rows.
    const int nHeight = std::max(1, rect.Height());
    for (int y = 0; y < rect.Height(); ++y) {
        const auto mix = [&](int nShift) {
            const int a = static_cast<int>((crTop >> nShift) & 0xFF);
            const int b = static_cast<int>((crBottom >> nShift) & 0xFF);
            return static_cast<COLORREF>(a + (b - a) * y / nHeight) << nShift;
        };
        CDC dc(hDC);
        dc.FillSolidRect(CRect(rect.left, rect.top + y, rect.right, rect.top + y + 1), mix(0) | mix(8) | mix(16));
    }
}

// bDown picks the sunken or raised 3D edge. bShowHotOnly decides whether a HotOnly theme draws its
// line frame, which it does only when hot or down.
void DrawBorder(HDC hDC, const CRect& rect, const MarkupButtonTheme& theme, const ThemeFace& face, bool bDown,
                bool bShowHotOnly)
{
    RECT rc = ToRECT(rect);
    switch (theme.border) {
    case ThemeBorder::Edge3D:
        ::DrawEdge(hDC, &rc, bDown ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        return;
    case ThemeBorder::HotOnly:
        if (!bShowHotOnly)
            return;
        [[fallthrough]];
    case ThemeBorder::Line: {
        const HBRUSH hBrush = ::CreateSolidBrush(face.crBorder);
        ::FrameRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
        return;
    }
    case ThemeBorder::Rounded: {
        const HPEN hPen = ::CreatePen(PS_SOLID, 1, face.crBorder);
        const HGDIOBJ hOld = ::SelectObject(hDC, hPen);
        const int l = rect.left;
        const int t = rect.top;
        // Right and bottom are exclusive, so the outline runs one pixel inside them. Each corner
        // is cut by 2 pixels to look rounded, and the last point repeats the first to close the
        // outline.
        const int r = rect.right - 1;
        const int b = rect.bottom - 1;
        const POINT corners[] = {{l + 2, t}, {r - 2, t}, {r, t + 2}, {r, b - 2}, {r - 2, b},
                                 {l + 2, b}, {l, b - 2}, {l, t + 2}, {l + 2, t}};
        ::Polyline(hDC, corners, static_cast<int>(std::size(corners)));
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hPen);
        return;
    }
    }
}

}  // namespace

// The layout's piece positions are relative to the caption rect's top-left corner, so every
// drawing and hit test adds caption.left and caption.top.
struct CKoMarkupButton::Placement {
    MarkupLayout layout;
    CRect caption;  // the caption's block
    CRect image;    // empty without an image
};

CKoMarkupButton::CKoMarkupButton(CKoControlOwner* pOwner, COLORREF crText, const CString& strImagePath)
    : CKoControlWnd(pOwner), m_strImagePath(strImagePath)
{
    // Only the text colour comes from the caller; the background colour the base already holds is
    // kept.
    SetColors(crText, GetBackgroundColor());
}

CKoMarkupButton::~CKoMarkupButton()
{
    // The window is destroyed while this object still exists, so OnDestroy runs on a live object.
    // ReleaseImage after it does nothing if OnDestroy already freed the image, because it nulls
    // what it frees.
    if (m_hWnd != nullptr)
        DestroyWindow();
    ReleaseImage();
}

BOOL CKoMarkupButton::Create(LPCSTR lpszText, DWORD dwStyle, const CRect& rect, CWnd* pParent, UINT nID)
{
    // A second Create on the same object and a missing parent both fail without making a window.
    if (pParent == nullptr || m_hWnd != nullptr)
        return FALSE;
    if (!CreateEx(0, "BUTTON", lpszText, dwStyle | WS_CHILD | BS_OWNERDRAW, rect.left, rect.top, rect.Width(),
                  rect.Height(), pParent->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID))))
        return FALSE;
    // The caption can only be parsed once the window holds its text.
    ReadCaption();
    return TRUE;
}

void CKoMarkupButton::ClearButtonState()
{
    m_nChecked = 0;
    m_bHot = false;
    m_nPressedLink = -1;
    if (IsWindow())
        SendMessage(BM_SETSTATE, FALSE);
    Redraw();
}

void CKoMarkupButton::SetTextColor(COLORREF crText)
{
    SetColors(crText, GetBackgroundColor());
    Redraw();
}

int CKoMarkupButton::SetImageFile(const CString& strPath, bool bApply)
{
    m_strImagePath = strPath;
    // Without bApply the path is only stored. The result reports the image already shown, which
    // may come from an earlier path.
    if (!bApply)
        return HasImage() ? 1 : 0;
    ReleaseImage();
    if (!strPath.IsEmpty()) {
        // With size 0, 0 and no default-size flag the icon keeps its own size. Any file that is
        // not an icon falls through to the picture loader, which is kept only when it reports 0
        // and a positive width.
        m_hIcon = static_cast<HICON>(::LoadImageA(nullptr, strPath, IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
        if (m_hIcon == nullptr) {
            auto pPicture = std::make_unique<CISImageEx>();
            if (pPicture->LoadFile(strPath, ISIMG_UNDETERMINED, true, 0) == 0 && pPicture->GetWidth() > 0)
                m_pPicture = std::move(pPicture);
        }
    }
    Redraw();
    return HasImage() ? 1 : 0;
}

bool CKoMarkupButton::HasImage() const
{
    return m_hIcon != nullptr || m_pPicture != nullptr;
}

void CKoMarkupButton::SetToggleMode(bool bToggle)
{
    if (bToggle == m_bToggle)
        return;
    m_bToggle = bToggle;
    // Turning toggle mode on keeps the current check state; only turning it off releases the
    // button.
    if (!bToggle) {
        m_nChecked = 0;
        Redraw();
    }
}

bool CKoMarkupButton::SetTheme(int nTheme)
{
    // An index is valid exactly when the theme table has an entry for it, so m_nTheme only ever
    // holds a valid index, which DrawItem relies on when it dereferences the entry.
    if (GetMarkupButtonTheme(nTheme) == nullptr)
        return false;
    m_nTheme = nTheme;
    Redraw();
    return true;
}

void CKoMarkupButton::EnableMarkup(bool bMarkup)
{
    m_bMarkup = bMarkup;
    ReadCaption();
    Redraw();
}

void CKoMarkupButton::SetImageAlignment(int nAlignment)
{
    // The index is read as column n % 3 and row n / 3, in PlaceBox's codes. For example, 5 is
    // column 2 (centre) and row 1 (top). Out-of-range values become 2: centred both ways.
    m_nImageAlignment = nAlignment >= 0 && nAlignment <= 8 ? nAlignment : 2;
    Redraw();
}

void CKoMarkupButton::SetImageTextRelation(int nRelation)
{
    // The relation is stored unchecked; Place treats anything outside 1 to 4 as 0.
    m_nImageTextRelation = nRelation;
    Redraw();
}

CRect CKoMarkupButton::GetLinkRect(int nLink)
{
    // Plain captions have no links, and without a window there is no layout, so both give an empty
    // rect. The layout is rebuilt from a window DC on each call.
    if (!m_bMarkup || !IsWindow())
        return CRect();
    const HDC hDC = ::GetDC(m_hWnd);
    const Placement placement = Place(hDC);
    ::ReleaseDC(m_hWnd, hDC);
    for (const MarkupPiece& piece : placement.layout.pieces) {
        if (piece.style.nLink == nLink) {
            const int x = placement.caption.left + piece.x;
            const int y = placement.caption.top + piece.y;
            return CRect(x, y, x + piece.cx, y + piece.cy);
        }
    }
    return CRect();
}

void CKoMarkupButton::FireClick(int) {}
void CKoMarkupButton::FireRightClick(int) {}
void CKoMarkupButton::FireEnter() {}
void CKoMarkupButton::FireLeave() {}
void CKoMarkupButton::FireHyperlink(const CString&) {}

// These are the button's own notifications reflected back from the parent: BN_CLICKED becomes a
// click or toggle, and WM_DRAWITEM paints it. Other notification codes stay unhandled.
BOOL CKoMarkupButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        *pResult = 0;
        OnClicked();
        return TRUE;
    case WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *pResult = TRUE;
        return TRUE;
    default:
        return CKoControlWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
}

LRESULT CKoMarkupButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK:
        return m_nChecked;
    case BM_SETCHECK:
        // The owner-drawn button keeps no check state of its own, so it is held here. Any value
        // other than BST_UNCHECKED, the indeterminate one included, counts as checked.
        m_nChecked = wParam == BST_UNCHECKED ? 0 : 1;
        Redraw();
        return 0;
    case WM_SETTEXT: {
        // The caption it shows already needs neither reading nor a paint.
        if (GetWindowText() == (lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : ""))
            return TRUE;
        const LRESULT lResult = CKoControlWnd::WindowProc(message, wParam, lParam);
        ReadCaption();
        Redraw();
        return lResult;
    }
    // It arrives only after OnMouseMove has asked for it with TrackMouseEvent.
    case WM_MOUSELEAVE:
        LeaveHot();
        return 0;
    case WM_GETDLGCODE:
        // Tab reaches the button, which hands it to the owner's tab order.
        return CKoControlWnd::WindowProc(message, wParam, lParam) | DLGC_WANTTAB;
    default:
        return CKoControlWnd::WindowProc(message, wParam, lParam);
    }
}

void CKoMarkupButton::OnClicked()
{
    if (m_bToggle) {
        m_nChecked = m_nChecked ? 0 : 1;
        Redraw();
    }
    FireClick(m_nChecked);
}

void CKoMarkupButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CKoControlWnd::OnMouseMove(nFlags, point);
    CRect client;
    GetClientRect(&client);
    // The hot state is entered once per tracking period: while a leave notice is pending, further
    // moves do nothing. If TrackMouseEvent fails, m_bTracking stays false and the next move fires
    // FireEnter again.
    if (!client.PtInRect(point) || m_bTracking)
        return;
    m_bHot = true;
    Redraw();
    FireEnter();
    // Nothing is touched after the script has destroyed the window.
    if (!IsWindow())
        return;  // the event's script released the button
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
    m_bTracking = ::TrackMouseEvent(&track) != FALSE;
}

void CKoMarkupButton::LeaveHot()
{
    // The leave event comes first; the state is only reset if the window survives it.
    FireLeave();
    if (!IsWindow())
        return;
    m_bTracking = false;
    m_bHot = false;
    Redraw();
}

void CKoMarkupButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press on a hyperlink belongs to the link: the button does not go down.
    m_nPressedLink = LinkAt(point);
    if (m_nPressedLink >= 0) {
        ::SetCapture(m_hWnd);
        return;
    }
    CKoControlWnd::OnLButtonDown(nFlags, point);
}

void CKoMarkupButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nPressedLink < 0) {
        // The button sends BN_CLICKED from here, whose script may release the button.
        CKoControlWnd::OnLButtonUp(nFlags, point);
        return;
    }
    const int nLink = m_nPressedLink;
    m_nPressedLink = -1;
    ::ReleaseCapture();
    // The hyperlink fires only when the release lands on the same link it was pressed on. The
    // bounds check keeps a link index from the layout inside the caption's list of link targets.
    if (LinkAt(point) == nLink && nLink < static_cast<int>(m_caption.links.size()))
        FireHyperlink(CString(m_caption.links[static_cast<size_t>(nLink)].c_str()));
}

void CKoMarkupButton::OnRButtonUp(UINT nFlags, CPoint point)
{
    // The right click is reported with the current check state, and the base only sees the release
    // if the script left the window alive.
    FireRightClick(m_nChecked);
    if (IsWindow())
        CKoControlWnd::OnRButtonUp(nFlags, point);
}

void CKoMarkupButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB) {
        // A negative GetKeyState means Shift is held, which moves backwards in the owner's tab
        // order.
        HandleTabKey(::GetKeyState(VK_SHIFT) < 0);
        return;
    }
    if (nChar == VK_RETURN) {
        // Enter clicks directly, without BN_CLICKED, so the toggle and the event happen on key
        // down.
        OnClicked();
        return;
    }
    CKoControlWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKoMarkupButton::OnDestroy()
{
    CKoControlWnd::OnDestroy();
    // The image and the pointer state go with the window; a leave notice can no longer arrive, so
    // tracking is cleared too.
    ReleaseImage();
    m_bTracking = false;
    m_bHot = false;
}

void CKoMarkupButton::ReadCaption()
{
    // Without a window the caption is parsed from empty text.
    const CString strText = IsWindow() ? GetWindowText() : CString();
    const std::string strCaption(strText.GetString(), static_cast<size_t>(strText.GetLength()));
    m_caption = m_bMarkup ? ParseMarkupCaption(strCaption) : ParsePlainCaption(strCaption);
}

void CKoMarkupButton::ReleaseImage()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    // Both handles are nulled after they are freed, so repeated calls are harmless.
    m_hIcon = nullptr;
    m_pPicture.reset();
}

void CKoMarkupButton::Redraw()
{
    // There is no erase, because DrawItem fills the whole rect with the gradient.
    if (IsWindow())
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

CKoMarkupButton::Placement CKoMarkupButton::Place(HDC hDC)
{
    Placement placement;
    // Each layout gets a fresh font set, and the DC is restored before that set is destroyed, so
    // no derived font is still selected when it is deleted.
    CStyleFonts fonts(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    const int nSaved = ::SaveDC(hDC);
    const auto measure = [&](const std::string& strText, const MarkupStyle& style) {
        ::SelectObject(hDC, fonts.Get(style));
        SIZE size{};
        ::GetTextExtentPoint32A(hDC, strText.c_str(), static_cast<int>(strText.size()), &size);
        // An empty run still needs the line height, taken from the font metrics, so blank lines
        // keep their height.
        if (strText.empty()) {
            TEXTMETRICA metrics{};
            ::GetTextMetricsA(hDC, &metrics);
            size.cy = metrics.tmHeight;
        }
        return MarkupExtent{size.cx, size.cy};
    };
    int nColumn = 2;
    int nRow = 0;
    // The caption's lines are aligned inside its block the same way the block is placed in the
    // area.
    AlignmentOfStyle(::GetWindowLongA(m_hWnd, GWL_STYLE), nColumn, nRow);
    const MarkupLineAlign align =
        nColumn == 0 ? MarkupLineAlign::Left : nColumn == 1 ? MarkupLineAlign::Right : MarkupLineAlign::Centre;
    placement.layout = LayOutCaption(m_caption, measure, align);
    ::RestoreDC(hDC, nSaved);

    CRect client;
    GetClientRect(&client);
    // For example, a 100 x 30 client area gives the area (4, 4, 96, 26).
    const CRect area(client.left + kPadding, client.top + kPadding, client.right - kPadding, client.bottom - kPadding);
    const CSize text(placement.layout.cx, placement.layout.cy);
    CSize image;
    if (m_hIcon != nullptr) {
        ICONINFO info{};
        // GetIconInfo hands back bitmap copies, which must be deleted here. A monochrome icon has
        // only a mask holding the AND and XOR halves stacked, so its height is halved.
        if (::GetIconInfo(m_hIcon, &info)) {
            BITMAP bitmap{};
            ::GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
            image = CSize(bitmap.bmWidth, info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2);
            if (info.hbmColor != nullptr)
                ::DeleteObject(info.hbmColor);
            if (info.hbmMask != nullptr)
                ::DeleteObject(info.hbmMask);
        }
    } else if (m_pPicture != nullptr) {
        image = CSize(m_pPicture->GetWidth(), m_pPicture->GetHeight());
    }
    // Without an image, or with relation 0 or outside 1 to 4, the caption is placed by the window
    // style and the image on its own by m_nImageAlignment.
    if (image.cx == 0 || m_nImageTextRelation == 0 || (m_nImageTextRelation < 1 || m_nImageTextRelation > 4)) {
        placement.caption = PlaceBox(area, text, nColumn, nRow);
        if (image.cx > 0)
            placement.image = PlaceBox(area, image, m_nImageAlignment % 3, m_nImageAlignment / 3);
        return placement;
    }
    // Image and caption side by side (1, 2) or one above the other (3, 4), placed together.
    const bool bBeside = m_nImageTextRelation <= 2;
    const bool bImageFirst = m_nImageTextRelation == 1 || m_nImageTextRelation == 3;
    // For example, relation 1 with a 16 x 16 image and a 50 x 13 caption gives a 70 x 16 block
    // placed by the window style. The image takes its first 16 pixels and the caption starts 20
    // pixels in.
    const int nGap = text.cx > 0 ? kGap : 0;
    const CSize both = bBeside ? CSize(image.cx + nGap + text.cx, std::max(image.cy, text.cy))
                               : CSize(std::max(image.cx, text.cx), image.cy + nGap + text.cy);
    const CRect block = PlaceBox(area, both, nColumn, nRow);
    CRect first = block;
    CRect second = block;
    if (bBeside) {
        first.right = first.left + (bImageFirst ? image.cx : text.cx);
        second.left = first.right + nGap;
    } else {
        first.bottom = first.top + (bImageFirst ? image.cy : text.cy);
        second.top = first.bottom + nGap;
    }
    placement.image = PlaceBox(bImageFirst ? first : second, image, 2, 0);
    // Side by side, the caption is centred within its own part; stacked, it keeps the style's
    // column across the block's width.
    placement.caption = PlaceBox(bImageFirst ? second : first, text, bBeside ? 2 : nColumn, 0);
    return placement;
}

int CKoMarkupButton::LinkAt(CPoint point)
{
    if (!m_bMarkup || m_caption.links.empty() || !IsWindow())
        return -1;
    const HDC hDC = ::GetDC(m_hWnd);
    const Placement placement = Place(hDC);
    ::ReleaseDC(m_hWnd, hDC);
    // The point is made relative to the caption block before the layout is hit-tested.
    return HitTestLink(placement.layout, point.x - placement.caption.left, point.y - placement.caption.top);
}

void CKoMarkupButton::DrawItem(const DRAWITEMSTRUCT& item)
{
    const HDC hDC = item.hDC;
    // Pressed comes from the system's selected state, checked from m_nChecked, and both give the
    // down look.
    const MarkupButtonTheme& theme = *GetMarkupButtonTheme(m_nTheme);
    MarkupButtonState state;
    state.bHot = m_bHot;
    state.bPressed = (item.itemState & ODS_SELECTED) != 0;
    state.bChecked = m_nChecked != 0;
    state.bDisabled = (item.itemState & ODS_DISABLED) != 0;
    const ThemeFace& face = SelectThemeFace(theme, state);
    const bool bDown = state.bPressed || state.bChecked;
    const CRect rect = FromRECT(item.rcItem);

    const int nSaved = ::SaveDC(hDC);
    FillGradient(hDC, rect, face.crTop, face.crBottom);
    // A HotOnly border shows only while the button is hot or down.
    DrawBorder(hDC, rect, theme, face, bDown, state.bHot || bDown);

    Placement placement = Place(hDC);
    // Image and text both move one pixel right and down while down.
    const int nShift = bDown ? 1 : 0;  // the content moves in with the press
    if (!placement.image.IsRectEmpty()) {
        const CPoint at(placement.image.left + nShift, placement.image.top + nShift);
        if (m_hIcon != nullptr) {
            ::DrawIconEx(hDC, at.x, at.y, m_hIcon, 0, 0, 0, nullptr, DI_NORMAL);
        } else {
            CDC dc(hDC);
            m_pPicture->Draw(&dc, at, nullptr);
        }
    }
    CStyleFonts fonts(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    ::SetBkMode(hDC, TRANSPARENT);
    for (const MarkupPiece& piece : placement.layout.pieces) {
        ::SelectObject(hDC, fonts.Get(piece.style));
        ::SetTextColor(hDC, state.bDisabled ? theme.crDisabledText : piece.style.nLink >= 0 ? theme.crLink : GetTextColor());
        ::TextOutA(hDC, placement.caption.left + piece.x + nShift, placement.caption.top + piece.y + nShift,
                   piece.strText.c_str(), static_cast<int>(piece.strText.size()));
    }
    if ((item.itemState & ODS_FOCUS) != 0) {
        ::SetTextColor(hDC, theme.crFocus);
        ::SetBkColor(hDC, face.crTop);
        RECT rcFocus = ToRECT(rect);
        ::InflateRect(&rcFocus, -3, -3);
        ::DrawFocusRect(hDC, &rcFocus);
    }
    ::RestoreDC(hDC, nSaved);
}
