// The visual-style part and state of the check box, radio button and check-list glyphs, for every
// combination that picks a different one.
#include <gtest/gtest.h>

#include "controls/ButtonGlyphState.h"

namespace {

// Hovering shows only when nothing else applies: the pressed unchecked box stays 3 and the
// disabled one stays 4 with the mouse over them. Pressed outranks disabled, so a checked box that
// is both gets 7, not 8.
TEST(ButtonGlyphState, ButtonsPickTheirPartAndState)
{
    struct Case {
        const char* name;
        ButtonGlyphFlags flags;
        int nPart;
        int nState;
    };
    // Flags: check box, checked, pressed, disabled, hovering.
    const Case cases[] = {
        {"unchecked box", {true, false, false, false, false}, 3, 1},
        {"unchecked box under the mouse", {true, false, false, false, true}, 3, 2},
        {"unchecked box pressed", {true, false, true, false, true}, 3, 3},
        {"unchecked box disabled", {true, false, false, true, true}, 3, 4},
        {"checked box", {true, true, false, false, false}, 3, 5},
        {"checked box under the mouse", {true, true, false, false, true}, 3, 6},
        {"checked box pressed", {true, true, true, false, false}, 3, 7},
        {"checked box pressed while disabled", {true, true, true, true, false}, 3, 7},
        {"checked box disabled", {true, true, false, true, true}, 3, 8},
        {"radio", {false, false, false, false, false}, 2, 1},
        {"checked radio under the mouse", {false, true, false, false, true}, 2, 6},
        {"radio pressed", {false, false, true, false, false}, 2, 3},
        {"disabled unchecked radio", {false, false, false, true, false}, 2, 4},
    };
    // Part 3 is the check box and part 2 the radio button; the radio's states use the same numbers
    // as the box's.
    for (const Case& c : cases) {
        const ButtonGlyphStyle style = ButtonGlyphStyleOf(c.flags);
        EXPECT_EQ(style.nPart, c.nPart) << c.name;
        EXPECT_EQ(style.nState, c.nState) << c.name;
    }
}

TEST(ButtonGlyphState, CheckListRowsPickTheirState)
{
    struct Case {
        int nCheck;
        bool bDisabled;
        int nState;
    };
    // Each check value moves the state by 4, and being disabled adds 3: check 2 disabled gives 1 +
    // 2 × 4 + 3 = 12.
    const Case cases[] = {{0, false, 1}, {0, true, 4}, {1, false, 5}, {1, true, 8}, {2, false, 9}, {2, true, 12}};
    for (const Case& c : cases) {
        const ButtonGlyphStyle style = CheckListGlyphStyleOf(c.nCheck, c.bDisabled);
        // Every check-list row draws part 3, the check box part, whatever its check value.
        EXPECT_EQ(style.nPart, 3) << c.nCheck << " " << c.bDisabled;
        EXPECT_EQ(style.nState, c.nState) << c.nCheck << " " << c.bDisabled;
    }
}

}  // namespace
