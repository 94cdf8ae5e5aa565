// The detection list "_detect.dat": the dialog's texts, then the technologies, each read in its order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/MissingTechnology.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/exceptions.h"
#include "platform/classlib/file.h"
#include "tests/support/RecordTestSupport.h"

namespace {

// Runs the list's Serialize into an archive and returns the bytes it wrote.
std::vector<BYTE> StoreList(CMissingTechnologyList& list)
{
    return recordtest::Stored([&](CArchive& ar) {
        list.Serialize(ar);
    });
}

void LoadList(std::vector<BYTE>& bytes, CMissingTechnologyList& list)
{
    // The archive reads the vector's bytes in place, so running past their end is what a cut list
    // tests.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    list.Serialize(ar);
}

TEST(MissingTechnology, ItemKeepsEveryFieldThroughTheArchive)
{
    recordtest::ExpectRoundTripKeepsEveryField(RUNTIME_CLASS(CMissingTechnologyItemRT));
}

TEST(MissingTechnology, ItemReadsVersionThenEightTextsThenTheFlag)
{
    CMissingTechnologyItemRT item;
    item.m_strName = "N";
    item.m_strDetectionScript = "S";
    item.m_strDetectionFunction = "F";
    item.m_strIcon = "I";
    item.m_strRequiredVersion = "V";
    item.m_strDescription = "D";
    item.m_strLink = "L";
    item.m_strResultVariable = "R";
    item.m_nRequired = 5;
    // Only the tail is compared, since storing an object writes its class header first.
    const std::vector<BYTE> bytes = recordtest::StoreObject(item);
    // A four-byte version 1, then eight one-byte-length texts, then the four-byte flag 5.
    const std::vector<BYTE> fields = {1, 0, 0, 0, 1, 'N', 1, 'S', 1, 'F', 1, 'I', 1, 'V', 1, 'D', 1, 'L', 1, 'R', 5, 0, 0, 0};
    ASSERT_GE(bytes.size(), fields.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - static_cast<long>(fields.size()), bytes.end()), fields);
}

TEST(MissingTechnology, ListKeepsTextsAndItemsInOrder)
{
    CMissingTechnologyList stored;
    // FillFields gives the list two items, so the order of several items is checked.
    recordtest::FillFields(stored);
    ASSERT_EQ(stored.m_items.GetCount(), 2);
    std::vector<BYTE> bytes = StoreList(stored);
    CMissingTechnologyList loaded;
    LoadList(bytes, loaded);
    EXPECT_EQ(recordtest::DumpFields(loaded), recordtest::DumpFields(stored));
}

TEST(MissingTechnology, ListIsLooseTextsThenTheFlagThenTheItems)
{
    // As the project builder writes an empty list: five texts, the help flag, the address, a count.
    CMissingTechnologyList stored;
    stored.m_strTitle = "T";
    stored.m_strMessage = "M";
    stored.m_strAbortCaption = "A";
    stored.m_strCancelCaption = "C";
    stored.m_strHelpCaption = "H";
    stored.m_nHelpButton = 1;
    stored.m_strHelpURL = "U";
    // Each text has a one-byte length, the help flag takes four bytes, and the two zeros at the
    // end are the item count.
    const std::vector<BYTE> expected = {1, 'T', 1, 'M', 1, 'A', 1, 'C', 1, 'H', 1, 0, 0, 0, 1, 'U', 0, 0};
    EXPECT_EQ(StoreList(stored), expected);
}

TEST(MissingTechnology, ADamagedListThrowsTheArchiveException)
{
    CMissingTechnologyList stored;
    recordtest::FillFields(stored);
    const std::vector<BYTE> full = StoreList(stored);
    // The step grows with the length (0 to 16 by 1, then 18, 20, ..., then 32 to 35), so long
    // lists need fewer loads. Every cut, even the empty one, must throw.
    for (size_t length = 0; length < full.size(); length += 1 + length / 16) {
        SCOPED_TRACE(length);
        std::vector<BYTE> cut(full.begin(), full.begin() + static_cast<long>(length));
        CMissingTechnologyList loaded;
        EXPECT_THROW(LoadList(cut, loaded), CArchiveException);
    }
}

}  // namespace
