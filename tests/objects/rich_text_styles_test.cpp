// The RichText object's window style: the multi-line base with its scroll bars and the disabled
// state from the settings.
#include <gtest/gtest.h>

#include <functional>

#include "objects/RichTextObject.h"

namespace {

constexpr DWORD kBase = 0x40011004;  // child, tab stop, Enter taken, multi-line
constexpr DWORD kVScroll = 0x00200000;
constexpr DWORD kHScroll = 0x00100000;
constexpr DWORD kDisabled = 0x08000000;

TEST(RichTextStyles, FollowTheSettings)
{
    const struct {
        const char* pszName;
        std::function<void(CKivoraRichTextObject&)> settings;
        DWORD dwStyle;
    } cases[] = {
        {"defaults", [](CKivoraRichTextObject&) {}, kBase | kVScroll},
        {"no scroll bars", [](CKivoraRichTextObject& r) { r.m_nVScrollbar = 0; }, kBase},
        {"both scroll bars", [](CKivoraRichTextObject& r) { r.m_nHScrollbar = 1; }, kBase | kVScroll | kHScroll},
        {"disabled", [](CKivoraRichTextObject& r) { r.m_nEnabled = 0; }, kBase | kVScroll | kDisabled},
        {"read-only and borders leave the style", [](CKivoraRichTextObject& r) {
             r.m_nReadOnly = 0;
             r.m_nBorder = 0;
             r.m_nTransparent = 0;
         },
         kBase | kVScroll},
    };
    for (const auto& c : cases) {
        CKivoraRichTextObject richText;
        c.settings(richText);
        EXPECT_EQ(richText.GetWindowStyle(), c.dwStyle) << c.pszName;
    }
}

}  // namespace
