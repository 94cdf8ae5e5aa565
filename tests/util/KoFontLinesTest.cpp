// The lines of a text as the font measuring sees them.
#include <gtest/gtest.h>

#include <vector>

#include "util/KoFont.h"

namespace {

// A text and the lines SplitTextLines should give for it, in order.
struct LinesCase {
    const char* text;
    std::vector<const char*> lines;
};

class SplitTextLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(SplitTextLinesTest, SplitsAtLineFeedsAndDropsTheCarriageReturnThatEndsALine)
{
    const LinesCase& c = GetParam();
    CStringArray lines;
    // The array starts with one stale entry, so the exact count below proves the split clears it
    // rather than appending.
    lines.Add("left over");
    SplitTextLines(c.text, lines);
    ASSERT_EQ(lines.GetSize(), static_cast<INT_PTR>(c.lines.size()));
    for (size_t i = 0; i < c.lines.size(); ++i)
        EXPECT_STREQ(lines[static_cast<INT_PTR>(i)], c.lines[i]) << "line " << i;
}

// An empty text is one empty line, and a final line feed adds an empty line. Only the one carriage
// return just before a line feed or at the end of the text is dropped, so "x\r\r\ny" keeps one.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitTextLinesTest,
    ::testing::Values(LinesCase{"", {""}}, LinesCase{"abc", {"abc"}},
                      LinesCase{"a\r\nb\r\n", {"a", "b", ""}},
                      LinesCase{"\n\n", {"", "", ""}},
                      LinesCase{"a\rb\n\r", {"a\rb", ""}},
                      LinesCase{"x\r\r\ny", {"x\r", "y"}},
                      LinesCase{"\r", {""}}));

}  // namespace
