// The mnemonics of menu texts and the item a typed character picks in an open menu.
#include <gtest/gtest.h>

#include <vector>

#include "controls/KoMenuManager.h"

namespace {

// The cases show how the first single "&" is found: "Fish && &Chips" skips the doubled pair and
// gives 'C', "&&&Three" reads "&&" as a literal and then "&T", and "Trailing &" has nothing after
// its ampersand, so it gives 0.
TEST(MenuMnemonicTest, TheCharacterAfterTheFirstSingleAmpersand)
{
    const struct {
        const char* pszText;
        char expected;
    } cases[] = {
        {"&Pages", 'P'},       {"E&xit", 'x'},          {"Fish && &Chips", 'C'}, {"&&Both", 0},
        {"No mnemonic", 0},    {"", 0},                 {"Trailing &", 0},       {"&a &b", 'a'},
        {"---", 0},            {"&&&Three", 'T'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuMnemonic(c.pszText), c.expected) << c.pszText;
    // A null text gives 0, the same as a text with no mnemonic.
    EXPECT_EQ(MenuMnemonic(nullptr), 0);
}

TEST(MenuMnemonicTest, ATypedCharacterPicksTheItemWhoseMnemonicItIs)
{
    // The demo's Pages menu: a separator has no text of its own.
    const std::vector<CString> pages = {"&Welcome", "&Gallery", "&Reading", "&Scripts", "&Form",
                                        "&Table",   "&Media",   "---",      "E&xit"};
    const struct {
        unsigned char ch;
        int nExpected;
    } cases[] = {
        {'f', 4}, {'F', 4}, {'w', 0}, {'x', 8}, {'X', 8}, {'e', -1}, {'q', -1}, {'-', -1}, {0, -1},
    };
    for (const auto& c : cases) {
        bool bUnique = false;
        // Only the mnemonic counts, in either case: 'f' and 'F' both pick index 4, but 'e' picks
        // nothing although "&Welcome" contains an e, and the "---" separator has no mnemonic, so
        // '-' matches nothing.
        EXPECT_EQ(MatchMenuMnemonic(pages, c.ch, -1, bUnique), c.nExpected) << c.ch;
        // Each letter of this menu belongs to at most one item, so bUnique is true exactly when a
        // match is found.
        EXPECT_EQ(bUnique, c.nExpected >= 0) << c.ch;
    }
}

TEST(MenuMnemonicTest, ASharedMnemonicStepsThroughItsItemsFromTheHighlightedOne)
{
    const std::vector<CString> items = {"&Back", "&Forward", "&Bookmarks", "&Find"};
    const struct {
        unsigned char ch;
        int nHighlighted;
        int nExpected;
    } cases[] = {
        {'b', -1, 0}, {'b', 0, 2}, {'b', 1, 2}, {'b', 2, 0}, {'b', 3, 0}, {'f', -1, 1}, {'f', 1, 3}, {'f', 3, 1},
    };
    for (const auto& c : cases) {
        // bUnique starts true so each case shows that the call clears it when two items share the
        // letter.
        bool bUnique = true;
        // The search starts after the highlighted index and wraps: 'b' from index 2 or 3 comes
        // back to 0, and from -1 it starts at the first item.
        EXPECT_EQ(MatchMenuMnemonic(items, c.ch, c.nHighlighted, bUnique), c.nExpected) << c.ch << c.nHighlighted;
        EXPECT_FALSE(bUnique);
    }
    bool bUnique = true;
    // An empty list gives -1 and also clears bUnique.
    EXPECT_EQ(MatchMenuMnemonic({}, 'b', -1, bUnique), -1);
    EXPECT_FALSE(bUnique);
}

}  // namespace
