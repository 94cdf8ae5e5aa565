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
    // The kind is a hotspot, so the windowless-kind list applies to it in the repaint test. The
    // defaults come from kEvents.
    CTestKindObject() : CKivoraBaseObject(kKindHotspot, kEvents, 2) {}
    // The shared part is written first and this kind's version after it, so a kind's own part
    // always follows the base fields.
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
    // The leading bytes are: a new-class tag, schema 1, the 15-character class name, version 1,
    // kind 8, the one-byte length of "B", and the rectangle as four 4-byte integers. After that
    // comes the empty tooltip as one length byte and six integers. Enabled set to 0 next to
    // m_nReserved3 set to 7 fixes the order of the last two slots.
    const auto bytes = recordtest::StoreObject(object);
    // Class tag, schema and name, then: version, kind, name, rect, tooltip, cursor, reserved,
    // visible, reserved, Enabled before its reserved neighbour.
    const std::vector<BYTE> expected = {
        0xFF, 0xFF, 0x01, 0x00, 0x0F, 0x00, 'C', 'T', 'e', 's', 't', 'K', 'i', 'n', 'd', 'O', 'b', 'j', 'e', 'c', 't',
        1, 0, 0, 0,  8, 0, 0, 0,  1, 'B',  1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0,
        0,  0, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  7, 0, 0, 0};
    // Only the prefix is compared; the event list and the kind's own part come after it.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(expected.size())), expected);
}

TEST(BaseObject, DefaultEventsAreAddedOnceAndLoadingReplacesThem)
{
    CTestKindObject object;
    ASSERT_EQ(object.m_EventList.GetCount(), 2);
    // FindEvent matches names whatever their case: "ON KEY" finds the default "On Key".
    EXPECT_EQ(object.FindEvent("ON KEY")->m_strArguments, CString("number e_Key"));

    CTestKindObject stored;
    recordtest::FillFields(stored);
    // The stored head event is renamed in lower case. After loading there are still two events,
    // and "On Click" returns the stored script. So the loaded events take the place of the
    // defaults instead of being added next to them, and lookup ignores case.
    static_cast<CKoEvent*>(stored.m_EventList.GetHead())->m_strEventName = "on click";
    std::unique_ptr<CObject> pLoaded(recordtest::StoreAndLoad(stored));
    auto* pObject = static_cast<CTestKindObject*>(pLoaded.get());
    EXPECT_EQ(pObject->m_EventList.GetCount(), 2);
    EXPECT_EQ(pObject->GetEventScript("On Click"), static_cast<CKoEvent*>(stored.m_EventList.GetHead())->m_strScript);
    EXPECT_EQ(pObject->GetEventScript("On Missing"), CString());
    // Loading sets the layout rectangle to the stored rectangle.
    EXPECT_EQ(pObject->m_LayoutRect, pObject->m_rect);
}

TEST(BaseObject, ATruncatedRecordThrowsAndLeaksNothing)
{
    CTestKindObject object;
    recordtest::FillFields(object);
    const auto bytes = recordtest::StoreObject(object);
    // Prefixes of 0, 97, 194 … bytes are each too short, and each must make loading throw
    // CArchiveException. The delete frees the object only if a load returns instead of throwing.
    for (size_t cut = 0; cut < bytes.size(); cut += 97) {
        const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_THROW(delete recordtest::LoadObject(part), CArchiveException) << cut;
    }
}

TEST(BaseObject, HitOnlyInsideWhileVisibleAndEnabled)
{
    CTestKindObject object;
    object.m_rect = CRect(10, 20, 30, 40);
    // The rectangle is half-open: left and top count as inside, while right and bottom do not.
    EXPECT_TRUE(object.IsHitAt(CPoint(10, 20)));
    EXPECT_TRUE(object.IsHitAt(CPoint(29, 39)));
    EXPECT_FALSE(object.IsHitAt(CPoint(30, 20)));  // right and bottom edges are outside
    EXPECT_FALSE(object.IsHitAt(CPoint(10, 40)));
    object.m_nVisible = 0;
    EXPECT_FALSE(object.IsHitAt(CPoint(15, 25)));
    object.m_nVisible = 1;
    object.m_nEnabled = 0;
    EXPECT_FALSE(object.IsHitAt(CPoint(15, 25)));
}

TEST(BaseObject, RepaintWhenMetOrMovedAndOfAListedKind)
{
    CTestKindObject object;  // a hotspot: windowless
    object.m_rect = CRect(0, 0, 10, 10);
    EXPECT_TRUE(object.NeedsRepaint(CRect(5, 5, 20, 20), g_WindowlessKinds));
    EXPECT_FALSE(object.NeedsRepaint(CRect(5, 5, 20, 20), g_WindowedKinds));
    // This rectangle meets (0,0,10,10) only at its corner, which an intersection does not count as
    // overlap.
    EXPECT_FALSE(object.NeedsRepaint(CRect(10, 10, 20, 20), g_WindowlessKinds));
    object.m_bMoved = true;
    // m_bMoved forces one repaint wherever the rectangle is, and is then cleared, so the identical
    // call that follows returns false.
    EXPECT_TRUE(object.NeedsRepaint(CRect(50, 50, 60, 60), g_WindowlessKinds));  // once
    EXPECT_FALSE(object.NeedsRepaint(CRect(50, 50, 60, 60), g_WindowlessKinds));
}

// The page grows from 400 x 300 to 450 x 330, so dx is 50 and dy is 30. An anchored edge moves by
// that amount: with left and right anchored, 100..200 becomes 150..250. With right only, the left
// edge stays at 100 and the right edge stretches to 250.
TEST(BaseObject, AnchoredEdgesKeepTheirDistanceFromThePageEdge)
{
    struct Case {
        int nFlags;
        CRect expected;
    } const cases[] = {
        {0, CRect(100, 50, 200, 150)},
        {kResizeLeft | kResizeRight, CRect(150, 50, 250, 150)},  // moves with the right edge
        {kResizeRight, CRect(100, 50, 250, 150)},                // stretches
        {kResizeTop | kResizeBottom, CRect(100, 80, 200, 180)},
        {kResizeBottom, CRect(100, 50, 200, 180)},
        {kResizeLeft | kResizeTop | kResizeRight | kResizeBottom, CRect(150, 80, 250, 180)},
    };
    for (const Case& c : cases) {
        CTestKindObject object;
        object.m_rect = object.m_LayoutRect = CRect(100, 50, 200, 150);
        object.SetLayoutPageSize(400, 300);
        object.m_nResizeFlags = c.nFlags;
        EXPECT_EQ(object.AnchoredRect(450, 330), c.expected) << "flags " << c.nFlags;
    }
}

TEST(BaseObject, EnablingAndDisablingKeepTheDownStates)
{
    // States 0 to 2 become 0 when enabled and 2 when disabled; the down states 3 to 5 become 3 and
    // 5, so a pressed look survives the switch.
    const int enabled[] = {0, 0, 0, 3, 3, 3};
    const int disabled[] = {2, 2, 2, 5, 5, 5};
    for (int nState = 0; nState <= 5; ++nState) {
        EXPECT_EQ(EnabledDrawState(nState), enabled[nState]) << nState;
        EXPECT_EQ(DisabledDrawState(nState), disabled[nState]) << nState;
    }
    CTestKindObject object;
    object.m_nEnabled = 0;
    object.ResetVisualState();
    EXPECT_EQ(object.m_nDrawState, kStateDisabled);
}

}  // namespace
