// The System library's maps from the answers of its utility classes to status codes.
#include <gtest/gtest.h>

#include <cstdint>

#include "scriptlib/system/SystemStatusCodes.h"

namespace {

// Gives the bit pattern as a signed 32-bit result, so the table can write failures such as
// 0x80040200 in hex while the function receives them as negative values with the top bit set.
std::int32_t Result(std::uint32_t nBits)
{
    return static_cast<std::int32_t>(nBits);
}

TEST(SystemStatusCodes, SelfRegistrationResults)
{
    // Each row holds a result and the status expected when registering (true) and when
    // unregistering (false); among the failures only 0x8007000E expects the same code, 1041, in
    // both directions.
    struct Case {
        std::uint32_t nResult;
        int nRegister, nUnregister;
    } const kCases[] = {
        {0, 0, 0},                    {1, 0, 0},  // S_FALSE counts as success
        {0x80040200u, 1818, 1820},    {0x80040201u, 1819, 1821},
        {0x8007000Eu, 1041, 1041},    {0x80004005u, 1804, 1822},
        {0x80070005u, 1804, 1822},    {0xFFFFFFFFu, 1804, 1822},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(SelfRegistrationStatus(true, Result(c.nResult)), c.nRegister) << std::hex << c.nResult;
        EXPECT_EQ(SelfRegistrationStatus(false, Result(c.nResult)), c.nUnregister) << std::hex << c.nResult;
    }
}

TEST(SystemStatusCodes, RestorePointErrors)
{
    struct Case {
        // Error 0 gives 0 and each listed error its own code from 1824 to 1830, while 5, 2 and -1
        // all share 1823.
        int nError, nStatus;
    } const kCases[] = {
        {0, 0},       {10, 1824},   {112, 1825},  {80, 1826}, {1359, 1827}, {13, 1828}, {1058, 1829},
        {1460, 1830}, {5, 1823},    {2, 1823},    {-1, 1823},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(RestorePointStatus(c.nError), c.nStatus) << c.nError;
}

TEST(SystemStatusCodes, FontRegistrationResults)
{
    struct Case {
        int nResult, nRegister, nUnregister;
    } const kCases[] = {{0, 0, 0}, {1, 1000, 1000}, {2, 1808, 1808}, {3, 1809, 1811}, {4, 1810, 1812}};
    for (const Case& c : kCases) {
        EXPECT_EQ(FontRegistrationStatus(true, c.nResult), c.nRegister) << c.nResult;
        EXPECT_EQ(FontRegistrationStatus(false, c.nResult), c.nUnregister) << c.nResult;
    }
}

TEST(SystemStatusCodes, WholeMegabytes)
{
    EXPECT_EQ(WholeMegabytes(0), 0);
    EXPECT_EQ(WholeMegabytes(1048575), 0);
    EXPECT_EQ(WholeMegabytes(1048576), 1);
    EXPECT_EQ(WholeMegabytes(3584ull * 1048576 + 1048575), 3584);
    // Division truncates: 2^64-1 bytes gives 2^44-1 whole megabytes, which a double holds exactly,
    // so comparing with the double literal is exact.
    EXPECT_EQ(WholeMegabytes(0xFFFFFFFFFFFFFFFFull), 17592186044415.0);
}

}  // namespace
