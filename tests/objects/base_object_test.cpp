// The shared part of every object's record and its event list.
#include <gtest/gtest.h>

#include <memory>

#include "objects/BaseObject.h"
#include "util/KoFont.h"
#include "platform/classlib/archive.h"
#include "tests/support/RecordTestSupport.h"

// A minimal kind (outside the anonymous namespace: registered classes have linkage): the base part and a version of its own.
class CTestKindObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CTestKindObject)
public:
    CTestKindObject() : CKivoraBaseObject(kKindHotspot, kEvents, 2) {}
    void Exchange(CRecordVisitor& visitor) override
    {
        CKivoraBaseObject::Exchange(visitor);
        visitor.Version();
    }
    static constexpr KoDefaultEvent kEvents[] = {{"On Click", ""}, {"On Key", "number e_Key"}};
};
IMPLEMENT_SERIAL(CTestKindObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {

TEST(BaseObject, KeepsEveryFieldThroughTheArchive)
{
    recordtest::ExpectRoundTripKeepsEveryField(RUNTIME_CLASS(CTestKindObject));
    recordtest::ExpectRoundTripKeepsEveryField(RUNTIME_CLASS(CKoEvent));
    recordtest::ExpectRoundTripKeepsEveryField(RUNTIME_CLASS(CKoFont));
}

TEST(BaseObject, StoresTheSharedPartInItsOrder)
{
    CTestKindObject object;
    object.m_strObjectName = "B";
    object.m_rect = CRect(1, 2, 3, 4);
    object.m_nEnabled = 0;
    object.m_nReserved3 = 7;
    const auto bytes = recordtest::StoreObject(object);
    // Class tag, schema and name, then: version, kind, name, rect, tooltip, cursor, reserved,
    // visible, reserved, Enabled before its reserved neighbour.
    const std::vector<BYTE> expected = {
        0xFF, 0xFF, 0x01, 0x00, 0x0F, 0x00, 'C', 'T', 'e', 's', 't', 'K', 'i', 'n', 'd', 'O', 'b', 'j', 'e', 'c', 't',
        1, 0, 0, 0,  8, 0, 0, 0,  1, 'B',  1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0,
        0,  0, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  7, 0, 0, 0};
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(expected.size())), expected);
}

TEST(BaseObject, DefaultEventsAreAddedOnceAndLoadingReplacesThem)
{
    CTestKindObject object;
    ASSERT_EQ(object.m_EventList.GetCount(), 2);
    EXPECT_EQ(object.FindEvent("ON KEY")->m_strArguments, CString("number e_Key"));

    CTestKindObject stored;
    recordtest::FillFields(stored);
    static_cast<CKoEvent*>(stored.m_EventList.GetHead())->m_strEventName = "on click";
    std::unique_ptr<CObject> pLoaded(recordtest::StoreAndLoad(stored));
    auto* pObject = static_cast<CTestKindObject*>(pLoaded.get());
    EXPECT_EQ(pObject->m_EventList.GetCount(), 2);
    EXPECT_EQ(pObject->GetEventScript("On Click"), static_cast<CKoEvent*>(stored.m_EventList.GetHead())->m_strScript);
    EXPECT_EQ(pObject->GetEventScript("On Missing"), CString());
    EXPECT_EQ(pObject->m_LayoutRect, pObject->m_rect);
}

TEST(BaseObject, ATruncatedRecordThrowsAndLeaksNothing)
{
    CTestKindObject object;
    recordtest::FillFields(object);
    const auto bytes = recordtest::StoreObject(object);
    for (size_t cut = 0; cut < bytes.size(); cut += 97) {
        const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_THROW(delete recordtest::LoadObject(part), CArchiveException) << cut;
    }
}

}  // namespace
