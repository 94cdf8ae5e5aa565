// Technology detection over a real interpreter: the version check, the result global cleared
// between items, one report per failing function, and names and versions that must not change
// the generated chunk.
#include <gtest/gtest.h>

#include <string>

#include "core/TechnologyDetector.h"
#include "tests/core/RecordingEngine.h"

namespace {

// Builds an item whose name and detection function are the same text; the result variable is empty
// unless given.
CMissingTechnologyItemRT MakeItem(const char* pszFunction, const char* pszRequired, const char* pszResult = "")
{
    CMissingTechnologyItemRT item;
    item.m_strName = pszFunction;
    item.m_strDetectionFunction = pszFunction;
    item.m_strRequiredVersion = pszRequired;
    item.m_strResultVariable = pszResult;
    return item;
}

struct VersionCase {
    const char* pszDetected;
    const char* pszRequired;
    bool bAccepted;
};

class VersionCheckTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionCheckTest, ComparesDottedVersionsPartByPart)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(CTechnologyDetector::IsVersionAccepted(c.pszDetected, c.pszRequired), c.bAccepted)
        << c.pszDetected << " against " << c.pszRequired;
}

// Parts compare as numbers, so "1.9" falls short of "1.10"; "V2" still meets "2.0.0", while an
// empty, operator-laden or lettered detected text is refused.
INSTANTIATE_TEST_SUITE_P(Cases, VersionCheckTest,
                         testing::Values(VersionCase{"9.0.115.0", "9.0", true},
                                         VersionCase{"10.0.45", "9.0.28", true},
                                         VersionCase{"1.9", "1.10", false},  // not a decimal comparison
                                         VersionCase{"1.10", "1.9", true},
                                         VersionCase{"V2", "2.0.0", true},
                                         VersionCase{"2.0.0", "2.0.1", false},
                                         VersionCase{"7", "7", true},
                                         VersionCase{"", "0", false},
                                         // a detected text is a version, never part of an expression
                                         VersionCase{"0 OR 1", "5", false},
                                         VersionCase{"1 >= 0", "2", false},
                                         VersionCase{"abc", "0.1", false}));

// The result variable receives the detected text: a string as it is, the number 8 as "8", and a
// function returning nothing gives kNoDetectedVersion; an old or absent version is no error, so
// nothing is reported.
TEST(TechnologyDetectorTest, PresentAndMissingByTheFunctionsResult)
{
    RecordingEngine engine;
    ASSERT_EQ(engine.DoString("function DetectNew() return '9.0.115.0' end\r\n"
                              "function DetectOld() return 8 end\r\n"
                              "function DetectNil() end"),
              0);
    CTechnologyDetector detector(engine);
    EXPECT_FALSE(detector.IsTechnologyMissing(MakeItem("DetectNew", "9.0", "NewVersion")));
    EXPECT_EQ(engine.GlobalText("NewVersion"), "9.0.115.0");
    EXPECT_TRUE(detector.IsTechnologyMissing(MakeItem("DetectOld", "9.0", "OldVersion")));
    EXPECT_EQ(engine.GlobalText("OldVersion"), "8");
    EXPECT_TRUE(detector.IsTechnologyMissing(MakeItem("DetectNil", "0", "NilVersion")));
    EXPECT_EQ(engine.GlobalText("NilVersion"), kNoDetectedVersion);
    EXPECT_TRUE(engine.reports.empty());
}

TEST(TechnologyDetectorTest, AFailingFunctionDoesNotInheritTheVersionOfTheItemBefore)
{
    RecordingEngine engine;
    ASSERT_EQ(engine.DoString("function DetectPresent() return '5.0' end\r\n"
                              "function DetectBroken() error('no registry key') end"),
              0);
    CTechnologyDetector detector(engine);
    const CMissingTechnologyItemRT present = MakeItem("DetectPresent", "1.0");
    const CMissingTechnologyItemRT broken = MakeItem("DetectBroken", "1.0", "BrokenVersion");
    const CMissingTechnologyItemRT absent = MakeItem("DetectNotDefined", "1.0");
    EXPECT_FALSE(detector.IsTechnologyMissing(present));
    EXPECT_TRUE(detector.IsTechnologyMissing(broken));
    // The broken item's variable holds kNoDetectedVersion, not the "5.0" of the item checked
    // before it.
    EXPECT_EQ(engine.GlobalText("BrokenVersion"), kNoDetectedVersion);
    EXPECT_FALSE(detector.IsTechnologyMissing(present));
    EXPECT_TRUE(detector.IsTechnologyMissing(absent));
    // One report for DetectBroken carrying its error text, one for the undefined DetectNotDefined;
    // the two checks of present add none.
    ASSERT_EQ(engine.reports.size(), 2u);
    EXPECT_NE(engine.reports[0].find("no registry key"), std::string::npos);
}

TEST(TechnologyDetectorTest, AFailingFunctionIsReportedOnceAcrossChecks)
{
    RecordingEngine engine;
    // The function raises an error on its first two calls and returns '2.0' on the third, counted
    // through nCalls.
    ASSERT_EQ(engine.DoString("nCalls = 0\r\n"
                              "function DetectLater() nCalls = nCalls + 1 if nCalls < 3 then error('not yet') end "
                              "return '2.0' end"),
              0);
    CTechnologyDetector detector(engine);
    const CMissingTechnologyItemRT item = MakeItem("DetectLater", "2.0");
    EXPECT_TRUE(detector.IsTechnologyMissing(item));
    EXPECT_TRUE(detector.IsTechnologyMissing(item));
    EXPECT_FALSE(detector.IsTechnologyMissing(item));  // installed meanwhile: found without a report
    // Only the first failure of the item is reported.
    EXPECT_EQ(engine.reports.size(), 1u);
}

TEST(TechnologyDetectorTest, FunctionNamesAreLookedUpNeverRun)
{
    RecordingEngine engine;
    ASSERT_EQ(engine.DoString("Media = { Detect = function() return '3.1.0' end }\r\n"
                              "_G['odd name'] = function() return '4' end"),
              0);
    CTechnologyDetector detector(engine);
    // "Media.Detect" resolves through the Media table, and "odd name" is read from the globals as
    // one name.
    EXPECT_FALSE(detector.IsTechnologyMissing(MakeItem("Media.Detect", "3.1")));
    EXPECT_FALSE(detector.IsTechnologyMissing(MakeItem("odd name", "4")));
    // Two items of the list: the detector remembers failures per item.
    const CMissingTechnologyItemRT quoted = MakeItem("x\"]() Injected = true --", "1");
    const CMissingTechnologyItemRT called = MakeItem("print() Injected = true print", "1");
    EXPECT_TRUE(detector.IsTechnologyMissing(quoted));
    EXPECT_TRUE(detector.IsTechnologyMissing(called));
    EXPECT_EQ(engine.GlobalText("Injected"), "<none>");
    EXPECT_EQ(engine.reports.size(), 2u);
}

// The detection scripts may guard the globals against reading undeclared names: the detector
// clears and reads its result global raw, so a function that finds nothing gives a missing
// technology, with no error (the checks run protected here only to see one).
TEST(TechnologyDetectorTest, AGuardOnTheGlobalsLeavesTheDetectionWorking)
{
    RecordingEngine engine;
    // The metatable makes any read of an undeclared global raise an error.
    ASSERT_EQ(engine.DoString("function DetectNew() return '9.0.115.0' end\r\n"
                              "function DetectNil() end\r\n"
                              "setmetatable(_G, {__index = function(_, k) error('undeclared ' .. k, 2) end})"),
              0);
    CTechnologyDetector detector(engine);
    struct Check {
        CTechnologyDetector* pDetector;
        const CMissingTechnologyItemRT* pItem;
        bool bMissing;
    };
    // Runs one check under lua_cpcall, so an error raised through the guard comes back as a
    // nonzero code with its message on the stack.
    const lua_CFunction check = [](lua_State* L) -> int {
        auto* pCheck = static_cast<Check*>(lua_touserdata(L, 1));
        pCheck->bMissing = pCheck->pDetector->IsTechnologyMissing(*pCheck->pItem);
        return 0;
    };
    const struct {
        const char* pszFunction;
        bool bMissing;
    } cases[] = {{"DetectNew", false}, {"DetectNil", true}, {"DetectNew", false}};
    for (const auto& c : cases) {
        const CMissingTechnologyItemRT item = MakeItem(c.pszFunction, "9.0", "Version");
        // bMissing starts as the opposite of the expected answer, so the case passes only if the
        // check really writes it.
        Check result{&detector, &item, !c.bMissing};
        EXPECT_EQ(lua_cpcall(engine.GetState(), check, &result), 0) << c.pszFunction << ": "
                                                                     << lua_tostring(engine.GetState(), -1);
        // Clears any error message before the next case.
        lua_settop(engine.GetState(), 0);
        EXPECT_EQ(result.bMissing, c.bMissing) << c.pszFunction;
    }
    // The streamed message is built only when the expectation fails, so reports[0] is read only
    // when a report exists.
    EXPECT_TRUE(engine.reports.empty()) << engine.reports[0];
}

TEST(TechnologyDetectorTest, DetectionScriptsRunInListOrder)
{
    RecordingEngine engine;
    CMissingTechnologyList list;
    // The second script raises an error; the third still runs and appends to the Order set by the
    // first.
    for (const char* pszScript : {"Order = 'first'", "error('broken script')", "Order = Order .. ', third'"}) {
        auto* pItem = new CMissingTechnologyItemRT;
        pItem->m_strName = "Item";
        pItem->m_strDetectionScript = pszScript;
        list.m_items.AddTail(pItem);
    }
    RunDetectionScripts(engine, list);
    EXPECT_EQ(engine.GlobalText("Order"), "first, third");
    ASSERT_EQ(engine.reports.size(), 1u);
    // The report names the item whose script failed.
    EXPECT_NE(engine.reports[0].find("Detection script: Item"), std::string::npos);
}

}  // namespace
