// The adapters' hardware addresses through a NetBIOS stand-in that answers like the system: a
// status buffer too small for the adapter's whole name table gets "incomplete" and no status.
#include "util/KoLanAdapters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct FakeNetbios {
    std::vector<UCHAR> adapters;  // the adapter numbers listed
    int nNames = 0;                // names in each adapter's table
    std::vector<UCHAR> reset;      // adapters reset
    bool bCallNameRight = true;    // every status asked for the name "*", 14 blanks and a zero
};
FakeNetbios g_netbios;

UCHAR APIENTRY StandInNetbios(PNCB pControl)
{
    switch (pControl->ncb_command) {
    case NCBENUM: {
        auto* pList = reinterpret_cast<LANA_ENUM*>(pControl->ncb_buffer);
        pList->length = static_cast<UCHAR>(g_netbios.adapters.size());
        for (size_t i = 0; i < g_netbios.adapters.size(); ++i)
            pList->lana[i] = g_netbios.adapters[i];
        return NRC_GOODRET;
    }
    case NCBRESET:
        g_netbios.reset.push_back(pControl->ncb_lana_num);
        return NRC_GOODRET;
    case NCBASTAT: {
        g_netbios.bCallNameRight = g_netbios.bCallNameRight &&
                                   std::memcmp(pControl->ncb_callname, "*\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20"
                                                                       "\x20\x20\x20\x20\0",
                                               NCBNAMSZ) == 0;
        const size_t nNeeded = sizeof(ADAPTER_STATUS) + static_cast<size_t>(g_netbios.nNames) * sizeof(NAME_BUFFER);
        if (pControl->ncb_length < nNeeded)
            return NRC_INCOMP;
        auto* pStatus = reinterpret_cast<ADAPTER_STATUS*>(pControl->ncb_buffer);
        for (int i = 0; i < 6; ++i)
            pStatus->adapter_address[i] = static_cast<UCHAR>(pControl->ncb_lana_num * 16 + i);
        pStatus->name_count = static_cast<WORD>(g_netbios.nNames);
        return NRC_GOODRET;
    }
    default:
        return NRC_ILLCMD;
    }
}

TEST(LanAdapters, ReadsTheFirstTwoAddressesWhateverTheNumberOfNames)
{
    const struct {
        int nNames;
        int nAdapters;
    } cases[] = {{1, 1}, {30, 3}, {31, 2}, {100, 3}, {254, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nNames);
        g_netbios = FakeNetbios{};
        g_netbios.nNames = c.nNames;
        for (int i = 0; i < c.nAdapters; ++i)
            g_netbios.adapters.push_back(static_cast<UCHAR>(2 * i + 1));
        unsigned char first[6] = {}, second[6] = {};
        EXPECT_EQ(GetLanAdapterAddresses(first, second, StandInNetbios), c.nAdapters);
        EXPECT_EQ(first[0], 1 * 16);
        EXPECT_EQ(first[5], 1 * 16 + 5);
        EXPECT_EQ(second[0], c.nAdapters > 1 ? 3 * 16 : 0);  // a second place only for a second adapter
        EXPECT_EQ(g_netbios.reset.size(), static_cast<size_t>(std::min(c.nAdapters, 2)));
        EXPECT_TRUE(g_netbios.bCallNameRight);
    }
}

TEST(LanAdapters, NoAdaptersWritesNothing)
{
    g_netbios = FakeNetbios{};
    unsigned char first[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(GetLanAdapterAddresses(first, nullptr, StandInNetbios), 0);
    EXPECT_EQ(first[0], 9);
}

}  // namespace
