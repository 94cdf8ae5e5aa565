// The fonts that text objects keep between paints: one GDI font per description, shared by the
// objects that draw in it and gone with the last of them.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

#include "objects/TextLayoutCache_win.h"

namespace {

TEST(TextLayoutCache, ObjectsOfOneFontShareItUntilTheLastLetsGo)
{
    CKoFont font;
    font.m_nHeight = -17;
    font.m_nAntialias = 0;
    auto pFirst = std::make_unique<CTextLayoutCache>();
    auto pSecond = std::make_unique<CTextLayoutCache>();
    const HFONT hShared = pFirst->GetFont(font);
    ASSERT_NE(hShared, nullptr);
    EXPECT_EQ(pSecond->GetFont(font), hShared);

    CKoFont larger = font;
    larger.m_nHeight = -30;
    const HFONT hLarger = pFirst->GetFont(larger);
    EXPECT_NE(hLarger, hShared);
    LOGFONTA described{};
    ASSERT_EQ(::GetObjectA(hLarger, sizeof described, &described), static_cast<int>(sizeof described));
    EXPECT_EQ(described.lfHeight, -30);
    EXPECT_EQ(::GetObjectType(hShared), static_cast<DWORD>(OBJ_FONT));  // the second still draws in it

    pSecond.reset();
    EXPECT_EQ(::GetObjectType(hShared), 0u);
    pFirst.reset();
    EXPECT_EQ(::GetObjectType(hLarger), 0u);
}

}  // namespace
