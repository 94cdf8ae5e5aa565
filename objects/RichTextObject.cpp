/*
 * Registers the RichText object for serialization, gives it four default events and a 350 by 175
 * starting rectangle, and derives its rich edit window style from the scroll bar and enabled
 * settings. Exchange writes or reads the base object's fields first, then a version mark, then
 * this object's settings. On Windows the destructor releases the rich edit window, so the control
 * goes with the object.
 */
#include "objects/RichTextObject.h"

#include <iterator>

#include "platform/classlib/archive.h"

// Schema 1, marked versionable, so loading does not reject data stored under another schema
// number.
IMPLEMENT_SERIAL(CKivoraRichTextObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
// Each entry pairs an event name with the parameter list its handler receives; On Focus takes
// none. The constructor passes the count with std::size, so adding an entry needs no other change.
constexpr KoDefaultEvent kDefaultEvents[] = {{"On Key", "number e_Key, table e_Modifiers"},
                                             {"On Focus", ""},
                                             {"On Link", "number e_Min, number e_Max, string e_Link"},
                                             {"On Selection Changed", "number e_Min, number e_Max"}};
}

// Three words in 20 points (bold, italic, underlined), then filler in 10 points: 1046 characters.
const char* const CKivoraRichTextObject::kPlaceholderRTF =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 MS Shell Dlg;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs40\\b Lorem\\b0  \\i ipsum\\i0  \\ul dolor\\ulnone\\fs20\\par\r\n"
    "Sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore "
    "magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut "
    "aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit "
    "esse cillum dolore eu fugiat nulla pariatur. Excepteur sint occaecat cupidatat non proident, "
    "sunt in culpa qui officia deserunt mollit anim id est laborum.\\par\r\n"
    "Curabitur pretium tincidunt lacus. Nulla gravida orci a odio. Nullam varius, turpis et "
    "commodo pharetra, est eros bibendum elit, nec luctus magna felis sollicitudin mauris. "
    "Integer in mauris eu nibh euismod gravida. Duis ac tellus et risus vulputate vehicula. Donec "
    "lobortis risus a elit. Ut ullamcorper, ligula eu congue, eros est euismod turpis, id "
    "tincidunt sapien risus a quam. Maecenas fermentum consequat mi. Pellentesque malesuada "
    "nulla a mi.\\par\r\n"
    "}\r\n";

CKivoraRichTextObject::CKivoraRichTextObject()
    : CKivoraBaseObject(kKindRichText, kDefaultEvents, static_cast<int>(std::size(kDefaultEvents)))
{
    // Both the drawn rectangle and the layout rectangle start as the same 350 by 175 box at the
    // origin.
    m_rect = m_LayoutRect = CRect(0, 0, 350, 175);
}

CKivoraRichTextObject::~CKivoraRichTextObject()
{
#ifdef _WIN32
    // The window exists only in the Windows build; releasing it deletes the control and frees its
    // control ID.
    ReleaseWindow();
#endif
}

// Each flag is added only for its setting's value: an enabled object with VScrollbar 1 and
// HScrollbar 0 gets kBase | kVScroll.
DWORD CKivoraRichTextObject::GetWindowStyle() const
{
    constexpr DWORD kBase = 0x40011004;    // WS_CHILD, WS_TABSTOP, ES_WANTRETURN, ES_MULTILINE
    constexpr DWORD kVScroll = 0x00200000;  // WS_VSCROLL
    constexpr DWORD kHScroll = 0x00100000;  // WS_HSCROLL
    constexpr DWORD kDisabled = 0x08000000; // WS_DISABLED
    DWORD dwStyle = kBase;
    if (m_nVScrollbar != 0)
        dwStyle |= kVScroll;
    if (m_nHScrollbar != 0)
        dwStyle |= kHScroll;
    // Only an Enabled value of exactly 0 disables the window; any other value counts as enabled.
    if (m_nEnabled == 0)
        dwStyle |= kDisabled;
    return dwStyle;
}

void CKivoraRichTextObject::Exchange(CRecordVisitor& visitor)
{
    // The order of these calls is the stored layout, so moving or inserting a field changes what
    // stored data is read into.
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    // m_bTextIsRTF is not among the exchanged fields, so only the content itself is stored.
    visitor.Text("RawRTF", m_strRawRTF);
    visitor.Int("Transparent", m_nTransparent);
    visitor.DWord("BackgroundColor", m_crBackgroundColor);
    visitor.Int("ReadOnly", m_nReadOnly);
    visitor.Int("WordSelection", m_nWordSelection);
    visitor.Int("VScrollbar", m_nVScrollbar);
    visitor.Int("HScrollbar", m_nHScrollbar);
    visitor.Int("AutoDetectURL", m_nAutoDetectURL);
    visitor.Int("Border", m_nBorder);
    visitor.Int("ReadOrder", m_nReadOrder);
    visitor.Int("ShowContextMenu", m_nShowContextMenu);
}
