// The project's tooltip styles: how an object's tool-tip text splits into body and title.
#include <gtest/gtest.h>

#include "core/TooltipText.h"

TEST(TooltipText, StylesSplitAtBars)
{
    // Style 1 takes the first non-empty piece between bars as the body and the next as the title,
    // and drops the rest. Style 2 splits only where a bar has text on both sides, and widens a tab
    // to four spaces. Other styles keep the text whole.
    const struct {
        int nStyle;
        const char* pszText;
        const char* pszBody;
        const char* pszTitle;
    } cases[] = {
        {0, "Save|the file", "Save|the file", ""},
        {7, "Save|the file", "Save|the file", ""},
        {1, "Save|the file|more", "Save", "the file"},
        {1, "Save", "Save", ""},
        {1, "||Save||", "Save", ""},
        {1, "", "", ""},
        {2, "Keeps\tthe file|Save", "Keeps    the file", "Save"},
        {2, "Save|", "Save|", ""},
        {2, "|Save", "|Save", ""},
    };
    for (const auto& c : cases) {
        const TooltipTextParts parts = SplitTooltipText(c.nStyle, c.pszText);
        EXPECT_STREQ(parts.strText, c.pszBody) << c.nStyle << " " << c.pszText;
        EXPECT_STREQ(parts.strTitle, c.pszTitle) << c.nStyle << " " << c.pszText;
    }
}
