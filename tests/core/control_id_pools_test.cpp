// The document's control-ID pools: each windowed kind's range, and what a page change frees.
#include <gtest/gtest.h>

#include "core/ControlIDPools.h"
#include "objects/BaseObject.h"

namespace {

// Each of the thirteen listed kinds gets a 200-ID pool from its first ID to first+199; flash, for
// example, runs 3000–3199. The six kinds in the second loop have no pool at all.
TEST(ControlIDPools, EachWindowedKindHasItsRange)
{
    const struct {
        int nKind;
        int nFirst;
    } cases[] = {
        {kKindFlash, 3000},    {kKindWeb, 3200},         {kKindVideo, 3400},    {kKindInput, 3800},
        {kKindListBox, 3600},  {kKindComboBox, 4000},    {kKindProgress, 4200}, {kKindTree, 4400},
        {kKindRadioButton, 4600}, {kKindRichText, 4800}, {kKindCheckBox, 5000}, {kKindGrid, 5200},
        {kKindPDF, 7000},
    };
    CControlIDPools pools;
    for (const auto& c : cases) {
        CUniqueWindowIDMgr* pPool = pools.GetPool(c.nKind);
        ASSERT_NE(pPool, nullptr) << c.nKind;
        EXPECT_EQ(pPool->GetFirstID(), c.nFirst) << c.nKind;
        EXPECT_EQ(pPool->GetLastID(), c.nFirst + 199) << c.nKind;
    }
    for (int nKind : {kKindButton, kKindLabel, kKindImage, kKindHotspot, kKindQuickTime, kKindPlugin})
        EXPECT_EQ(pools.GetPool(nKind), nullptr) << nKind;
}

// Each kind takes two IDs (first and first+1) before the release. Afterwards flash and rich text
// start again at their first ID, while check box and PDF go on at first+2, that is 5002 and 7002.
TEST(ControlIDPools, APageChangeFreesTheFirstTenPoolsOnly)
{
    CControlIDPools pools;
    for (int nKind : {kKindFlash, kKindRichText, kKindCheckBox, kKindPDF}) {
        pools.GetPool(nKind)->AllocateID();
        pools.GetPool(nKind)->AllocateID();
    }
    pools.ReleasePagePools();
    EXPECT_EQ(pools.GetPool(kKindFlash)->AllocateID(), 3000);
    EXPECT_EQ(pools.GetPool(kKindRichText)->AllocateID(), 4800);
    EXPECT_EQ(pools.GetPool(kKindCheckBox)->AllocateID(), 5002);
    EXPECT_EQ(pools.GetPool(kKindPDF)->AllocateID(), 7002);
}

}  // namespace
