// The font records an archive may hold: read and stored, though the player never makes them.
#include <gtest/gtest.h>

#include <vector>

#include "core/FontManager.h"
#include "tests/support/RecordTestSupport.h"

namespace {

TEST(FontManager, KeepsEveryFieldThroughTheArchive)
{
    recordtest::ExpectRoundTripKeepsEveryField(RUNTIME_CLASS(CFontManagerInfo));
    recordtest::ExpectRoundTripKeepsEveryField(RUNTIME_CLASS(CFontManager));
}

TEST(FontManager, StoresOnlyItsListOfInfosWithNoVersion)
{
    CFontManager manager;
    auto* pInfo = new CFontManagerInfo;
    pInfo->m_strReserved1 = "a";
    pInfo->m_strReserved2 = "b";
    pInfo->m_strReserved3 = "c";
    manager.m_fonts.AddTail(pInfo);
    const std::vector<BYTE> bytes = recordtest::StoreObject(manager);
    // The manager's class tag, the count 1, the info's class tag, its three texts.
    const std::vector<BYTE> tail = {1, 0, 0xFF, 0xFF, 1, 0, 16, 0, 'C', 'F', 'o', 'n', 't', 'M', 'a', 'n', 'a', 'g',
                                    'e', 'r', 'I', 'n', 'f', 'o', 1, 'a', 1, 'b', 1, 'c'};
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);
}

}  // namespace
