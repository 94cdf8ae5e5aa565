// The Label's rectangle when it turns and when it is sized to a text block.
#include <gtest/gtest.h>

#include "objects/TextObject.h"

namespace {

TEST(LabelGeometry, TurningKeepsTheRightCorner)
{
    struct Case {
        int nFrom, nTo;
        CRect expected;  // from (10, 50, 110, 70): 100 x 20
    };
    const Case cases[] = {
        {0, 90, CRect(10, -30, 30, 70)},    // bottom-left kept
        {0, 270, CRect(10, 50, 30, 150)},   // top-left kept
        {180, 0, CRect(10, 50, 110, 70)},   // unchanged
        {90, 0, CRect(10, -30, 30, 70)},    // the stored rectangle is turned alike
        {90, 270, CRect(10, -30, 110, -10)},
        {270, 90, CRect(10, 130, 110, 150)},
        {270, 180, CRect(10, 50, 30, 150)},
    };
    for (const Case& c : cases) {
        CKivoraTextObject label;
        label.m_rect = CRect(10, 50, 110, 70);
        label.m_nOrientation = c.nFrom;
        label.SetOrientation(c.nFrom, c.nTo);
        EXPECT_EQ(label.m_rect, c.expected) << c.nFrom << " -> " << c.nTo;
        EXPECT_EQ(label.m_nOrientation, c.nTo);
    }
}

TEST(LabelGeometry, RectanglesForATextBlock)
{
    const CRect rect(100, 100, 150, 120);
    const CSize block(80, 30);
    struct Case {
        int nOrientation;
        CRect text;    // what the text needs, grown from the drawing corner
        CRect fitted;  // sized to a fitted block
    };
    const Case cases[] = {
        {0, CRect(100, 100, 180, 130), CRect(100, 100, 180, 130)},
        {90, CRect(100, 40, 130, 120), CRect(100, 100, 130, 180)},
        {180, CRect(100, 100, 180, 130), CRect(70, 100, 150, 130)},
        {270, CRect(100, 100, 130, 180), CRect(120, 100, 150, 180)},
        {45, rect, rect},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CKivoraTextObject::TextRectFor(rect, c.nOrientation, block), c.text) << c.nOrientation;
        EXPECT_EQ(CKivoraTextObject::FittedRectFor(rect, c.nOrientation, block), c.fitted) << c.nOrientation;
    }
    EXPECT_EQ(CKivoraTextObject::UnturnedRect(rect, 270), CRect(100, 100, 120, 150));
    EXPECT_EQ(CKivoraTextObject::UnturnedRect(rect, 180), rect);
}

}  // namespace
