// The Input object's edit window styles: each setting's bits, and the combinations whose rules are
// easy to get wrong (a password only in single-line fields, scroll bars only in multi-line ones).
#include <gtest/gtest.h>

#include <functional>

#include "objects/EditFieldObject.h"

namespace {

// Each expected bit is written out as the plain Win32 window, edit or extended style value, so a
// change in the field's mapping shows up as a number mismatch.
constexpr DWORD kChild = 0x40000000;
constexpr DWORD kBorder = 0x00800000;
constexpr DWORD kVScroll = 0x00200000;
constexpr DWORD kHScroll = 0x00100000;
constexpr DWORD kMultiline = 0x4;
constexpr DWORD kWantReturn = 0x1000;
constexpr DWORD kAutoVScroll = 0x40;
constexpr DWORD kAutoHScroll = 0x80;
constexpr DWORD kPassword = 0x20;
constexpr DWORD kReadOnly = 0x800;
constexpr DWORD kClientEdge = 0x200;
constexpr DWORD kRtlReading = 0x2000;

struct StyleCase {
    const char* pszName;
    // Applied to a freshly built field, so each case states only the settings it changes from the
    // constructed defaults.
    std::function<void(CKivoraEditFieldObject&)> settings;
    DWORD dwStyle;
    DWORD dwExStyle;
};

TEST(EditFieldStyles, FollowTheSettings)
{
    // With the defaults, a border setting of 2 yields the border bit plus the client-edge extended
    // style. A setting of 1 keeps only the border bit, and 0 or an unknown value drops both.
    const StyleCase cases[] = {
        {"defaults", [](CKivoraEditFieldObject&) {}, kChild | kAutoHScroll | kBorder, kClientEdge},
        {"password", [](CKivoraEditFieldObject& f) { f.m_nInputStyle = 1; },
         kChild | kAutoHScroll | kPassword | kBorder, kClientEdge},
        {"multi-line password shows its characters",
         [](CKivoraEditFieldObject& f) {
             // Multi-line overrides the password style: the password bit and horizontal autoscroll
             // vanish. The default vertical scroll bar setting then adds the scroll bar together
             // with vertical autoscroll.
             f.m_nInputStyle = 1;
             f.m_nMultiline = 1;
         },
         kChild | kMultiline | kWantReturn | kVScroll | kAutoVScroll | kBorder, kClientEdge},
        {"multi-line with both scroll bars",
         [](CKivoraEditFieldObject& f) {
             f.m_nMultiline = 1;
             f.m_nHScrollbar = 1;
         },
         kChild | kMultiline | kWantReturn | kVScroll | kAutoVScroll | kHScroll | kBorder, kClientEdge},
        {"scroll bars need several lines",
         [](CKivoraEditFieldObject& f) {
             // Without multi-line, the horizontal scroll bar setting adds nothing. The border of 0
             // also removes the client edge, leaving the extended style at 0.
             f.m_nHScrollbar = 1;
             f.m_nBorder = 0;
         },
         kChild | kAutoHScroll, 0},
        {"plain border, read-only, right-to-left, centred",
         [](CKivoraEditFieldObject& f) {
             f.m_nBorder = 1;
             f.m_nReadOnly = 1;
             f.m_nReadOrder = 1;
             f.m_nAlignment = 1;
         },
         kChild | kAutoHScroll | kBorder | kReadOnly | 0x1, kRtlReading},
        {"right-aligned", [](CKivoraEditFieldObject& f) { f.m_nAlignment = 2; },
         kChild | kAutoHScroll | kBorder | 0x2, kClientEdge},
        {"unknown border and alignment", [](CKivoraEditFieldObject& f) {
             // An alignment of 3 adds no alignment bit, just as left alignment does.
             f.m_nBorder = 3;
             f.m_nAlignment = 3;
         },
         kChild | kAutoHScroll, 0},
    };
    for (const StyleCase& c : cases) {
        CKivoraEditFieldObject field;
        // Pinned to 0 so every case starts left-to-right. Only the case that sets the read order
        // then expects the right-to-left extended style.
        field.m_nReadOrder = 0;
        c.settings(field);
        // The case name goes into the failure message because this loop has no scoped trace.
        EXPECT_EQ(field.GetWindowStyle(), c.dwStyle) << c.pszName;
        EXPECT_EQ(field.GetExtendedStyle(), c.dwExStyle) << c.pszName;
    }
}

}  // namespace
