// The project file's header (elements 1 to 9): read in order, run mode kept as the player
// understands it, and a clear account of where a damaged header stops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/ProjectHeader.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "platform/classlib/timevalue.h"
#include "tests/support/RecordTestSupport.h"

namespace {

// A header as the authoring tool writes it.
std::vector<BYTE> StoreHeader(int nRunMode)
{
    return recordtest::Stored([&](CArchive& ar) {
        ar << 1;                                  // 1: not used
        ar << CString("startup()");               // 2: start-up script
        ar << nRunMode;                           // 3
        ar << CString("unused");                  // 4
        ar << CTime(1700000000);                  // 5: time
        ar << 6;                                  // 6
        ar << CString("seven");                   // 7
        ar << CString("MyProject");               // 8: project folder
        ar << 1;                                  // 9: debug window
    });
}

void ReadHeader(std::vector<BYTE>& bytes, CProjectHeader& header)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    header.Serialize(ar);
}

TEST(ProjectHeader, ReadsTheFieldsItKeeps)
{
    std::vector<BYTE> bytes = StoreHeader(2);
    CProjectHeader header;
    ReadHeader(bytes, header);
    EXPECT_STREQ(header.m_strStartupScript, "startup()");
    EXPECT_EQ(header.m_nRunMode, 2);
    EXPECT_STREQ(header.m_strProjectFolder, "MyProject");
    EXPECT_EQ(header.m_nDebugWindow, 1);
}

TEST(ProjectHeader, UnknownRunModesPlayNormally)
{
    const struct {
        int stored;
        int read;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<BYTE> bytes = StoreHeader(c.stored);
        CProjectHeader header;
        ReadHeader(bytes, header);
        EXPECT_EQ(header.m_nRunMode, c.read);
    }
}

TEST(ProjectHeader, ATruncatedHeaderThrowsAndNamesTheElement)
{
    const std::vector<BYTE> full = StoreHeader(0);
    // Element offsets: int 0, text 4 (1 + 9), int 14, text 18 (1 + 6), time 25 (marker + 8),
    // int 37, text 41 (1 + 5), text 47 (1 + 9), int 57; 61 bytes in all.
    ASSERT_EQ(full.size(), 61u);
    const struct {
        size_t length;
        const char* element;
    } cases[] = {
        {0, "element 1"},
        {3, "element 1"},
        {4, "start-up script"},
        {13, "start-up script"},
        {14, "run mode"},
        {18, "element 4"},
        {25, "element 5 (time)"},
        {36, "element 5 (time)"},
        {37, "element 6"},
        {41, "element 7"},
        {47, "project folder name"},
        {57, "debug-window flag"},
        {60, "debug-window flag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<BYTE> bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.length));
        CProjectHeader header;
        EXPECT_THROW(ReadHeader(bytes, header), CArchiveException);
        EXPECT_STREQ(header.GetElementRead(), c.element);
    }
}

}  // namespace
