/*
 * Registers the Input object for serialization, gives it three input events and a default
 * rectangle, and turns its settings into the styles of its edit window. The settings are read and
 * written by name through the visitor, after the base object's.
 */
#include "objects/EditFieldObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

IMPLEMENT_SERIAL(CKivoraEditFieldObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
// Each event pairs its name with the text of its parameter list; the count comes from the array
// itself, so the two always agree.
constexpr KoDefaultEvent kInputEvents[] = {
    {"On Key", "number e_Key, table e_Modifiers"},
    {"On Focus", ""},
    {"On Char", "number e_Char, table e_Modifiers"},
};
}  // namespace

CKivoraEditFieldObject::CKivoraEditFieldObject()
    : CKivoraBaseObject(kKindInput, kInputEvents, static_cast<int>(std::size(kInputEvents)))
{
    // New fields start at 200 x 23, both as drawn and as laid out.
    m_rect = m_LayoutRect = CRect(0, 0, 200, 23);
}

CKivoraEditFieldObject::~CKivoraEditFieldObject()
{
#ifdef _WIN32
    // Only Windows builds have an edit window to release.
    ReleaseWindow();
#endif
}

DWORD CKivoraEditFieldObject::GetWindowStyle() const
{
    constexpr DWORD kChild = 0x40000000;      // WS_CHILD
    constexpr DWORD kMultiline = 0x0004;      // ES_MULTILINE
    constexpr DWORD kWantReturn = 0x1000;     // ES_WANTRETURN
    constexpr DWORD kVScroll = 0x00200000;    // WS_VSCROLL
    constexpr DWORD kAutoVScroll = 0x0040;    // ES_AUTOVSCROLL
    constexpr DWORD kHScroll = 0x00100000;    // WS_HSCROLL
    constexpr DWORD kAutoHScroll = 0x0080;    // ES_AUTOHSCROLL
    constexpr DWORD kPassword = 0x0020;       // ES_PASSWORD
    constexpr DWORD kBorder = 0x00800000;     // WS_BORDER
    constexpr DWORD kReadOnly = 0x0800;       // ES_READONLY
    constexpr DWORD kCenter = 0x0001;         // ES_CENTER
    constexpr DWORD kRight = 0x0002;          // ES_RIGHT
    DWORD dwStyle = kChild;
    // Only a Multiline of 1 makes a multi-line field, and only those fields get scroll bars; a
    // single-line field has none even with the default VScrollbar of 1.
    if (m_nMultiline == 1) {
        dwStyle |= kMultiline | kWantReturn;
        if (m_nVScrollbar != 0)
            dwStyle |= kVScroll | kAutoVScroll;
        if (m_nHScrollbar != 0)
            dwStyle |= kHScroll;
    } else {
        // A password hides the characters of single-line fields only.
        dwStyle |= kAutoHScroll;
        if (m_nInputStyle == 1)
            dwStyle |= kPassword;
    }
    // Border 1 and 2 both get the plain border; 2 also gets the sunken edge in the extended style.
    if (m_nBorder == 1 || m_nBorder == 2)
        dwStyle |= kBorder;
    if (m_nReadOnly != 0)
        dwStyle |= kReadOnly;
    // Any alignment other than 1 or 2 is left-aligned.
    if (m_nAlignment == 1)
        dwStyle |= kCenter;
    else if (m_nAlignment == 2)
        dwStyle |= kRight;
    return dwStyle;
}

DWORD CKivoraEditFieldObject::GetExtendedStyle() const
{
    constexpr DWORD kClientEdge = 0x0200;  // WS_EX_CLIENTEDGE
    constexpr DWORD kRtlReading = 0x2000;  // WS_EX_RTLREADING
    DWORD dwExStyle = 0;
    if (m_nBorder == 2)
        dwExStyle |= kClientEdge;
    // Any non-zero ReadOrder turns on right-to-left reading.
    if (m_nReadOrder != 0)
        dwExStyle |= kRtlReading;
    return dwExStyle;
}

void CKivoraEditFieldObject::Exchange(CRecordVisitor& visitor)
{
    // The base object's settings come first, then the version mark, then this object's own
    // settings.
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("Text", m_strText);
    visitor.DWord("FontColor", m_crFontColor);
    visitor.DWord("BackgroundColor", m_crBackgroundColor);
    visitor.Record("Font", m_font);
    visitor.Int("Alignment", m_nAlignment);
    visitor.Int("Border", m_nBorder);
    visitor.Int("VScrollbar", m_nVScrollbar);
    visitor.Int("HScrollbar", m_nHScrollbar);
    visitor.Int("ReadOrder", m_nReadOrder);
    visitor.Int("Multiline", m_nMultiline);
    visitor.Int("InputStyle", m_nInputStyle);
    visitor.Text("MaskText", m_strMaskText);
    visitor.Text("Placeholder", m_strPlaceholder);
    visitor.Int("MaskReturnMode", m_nMaskReturnMode);
    visitor.Int("ReadOnly", m_nReadOnly);
}
