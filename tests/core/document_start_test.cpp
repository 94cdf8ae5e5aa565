// The document's script side without a window: the built-in globals and the switches read afresh
// at each use, the close question, the page-object mode and the lazy msi.dll load.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "core/InternetErrorInfo.h"
#include "core/RuntimeDoc.h"

namespace {

// Mode 0 is resolved from the page count: the cases put the change between 20 pages (giving 1) and
// 21 pages (giving 2), and 2500 pages still give 2. A nonzero mode (1, 2 or 5) comes back
// unchanged, whatever the count.
TEST(DocumentStart, PageObjectMode)
{
    // One case: the requested mode, the project's page count, and the mode ResolvePageObjectMode
    // must return for them.
    const struct {
        int nMode;
        int nPages;
        int nExpected;
    } kCases[] = {{0, 0, 1}, {0, 20, 1}, {0, 21, 2}, {0, 2500, 2}, {1, 100, 1}, {2, 3, 2}, {5, 3, 5}};
    // The failure message names the mode and page count, so a failing case can be found among the
    // seven.
    for (const auto& c : kCases)
        EXPECT_EQ(CRuntimeDoc::ResolvePageObjectMode(c.nMode, c.nPages), c.nExpected)
            << c.nMode << " with " << c.nPages << " pages";
}

// Scripts steer the player by assigning the switches; only the boolean true counts as on.
TEST(DocumentStart, SwitchesAreReadAtEachUse)
{
    {
        CRuntimeDoc doc;
        // InitLuaGlobals sets the defaults checked below: auto tab order and the intro video on,
        // the page-jump and certificate switches off.
        doc.InitLuaGlobals();
        EXPECT_TRUE(doc.IsAutoTabOrder());
        EXPECT_TRUE(doc.IsShowIntroVideo());
        EXPECT_FALSE(doc.IsNoExitScriptOnPageJump());
        EXPECT_FALSE(doc.IsIgnoreInvalidCertificate());

        // The switches are re-read from the globals after the script runs. _ShowIntroVideo = 1
        // turns the video off even though it defaulted on, because 1 is not the boolean true.
        // _IgnoreInvalidCertificate = 1 leaves that switch off for the same reason.
        ASSERT_EQ(doc.RunScript("_AutoTabOrder = false; _ShowIntroVideo = 1; _NoExitScriptOnPageJump = true;"
                                "_IgnoreInvalidCertificate = 1",
                                "Startup", ""),
                  0);
        EXPECT_FALSE(doc.IsAutoTabOrder());
        EXPECT_FALSE(doc.IsShowIntroVideo());
        EXPECT_TRUE(doc.IsNoExitScriptOnPageJump());
        EXPECT_FALSE(doc.IsIgnoreInvalidCertificate());

        ASSERT_EQ(doc.RunScript("_IgnoreInvalidCertificate = true", "Startup", ""), 0);
        EXPECT_TRUE(doc.IsIgnoreInvalidCertificate());
        // The free function reads the same global straight from the interpreter, with no document
        // object.
        EXPECT_TRUE(GetIgnoreInvalidCertificate(doc.GetLuaState()));
        ASSERT_EQ(doc.RunScript("_IgnoreInvalidCertificate = 'true'", "Startup", ""), 0);
        // The string 'true' does not count as on, so the switch goes back off.
        EXPECT_FALSE(GetIgnoreInvalidCertificate(doc.GetLuaState()));
    }
}

// The internet libraries' last errors live in the caller's document; without one they read 0.
TEST(DocumentStart, LastInternetErrors)
{
    CRuntimeDoc doc;
    // The HTTP error number and status are set and cleared as a pair; the FTP number is kept apart
    // from them.
    lua_State* L = doc.GetLuaState();
    EXPECT_EQ(GetHTTPErrorNumber(L), 0);
    EXPECT_EQ(GetHTTPErrorStatus(L), 0);
    EXPECT_EQ(GetFTPErrorNumber(L), 0);
    SetHTTPErrorInfo(L, 12029, 404);
    SetFTPErrorNumber(L, 12003);
    EXPECT_EQ(GetHTTPErrorNumber(L), 12029);
    EXPECT_EQ(GetHTTPErrorStatus(L), 404);
    EXPECT_EQ(GetFTPErrorNumber(L), 12003);
    // Clearing the HTTP pair leaves the FTP number as it was, as the next three checks show.
    ClearHTTPErrorInfo(L);
    EXPECT_EQ(GetHTTPErrorNumber(L), 0);
    EXPECT_EQ(GetHTTPErrorStatus(L), 0);
    EXPECT_EQ(GetFTPErrorNumber(L), 12003);
    ClearFTPErrorNumber(L);
    EXPECT_EQ(GetFTPErrorNumber(L), 0);

    // A state made outside any document: the setters change nothing and every getter reads 0 or
    // false.
    lua_State* pBare = luaL_newstate();
    SetHTTPErrorInfo(pBare, 1, 2);
    SetFTPErrorNumber(pBare, 3);
    EXPECT_EQ(GetHTTPErrorNumber(pBare), 0);
    EXPECT_EQ(GetHTTPErrorStatus(pBare), 0);
    EXPECT_EQ(GetFTPErrorNumber(pBare), 0);
    EXPECT_FALSE(GetIgnoreInvalidCertificate(pBare));
    lua_close(pBare);
}

TEST(DocumentStart, GlobalsAndNotificationTexts)
{
    CRuntimeDoc doc;
    doc.InitLuaGlobals();
    // Each line is an assert, so a failing one gives a nonzero result and stops the test at the
    // ASSERT_EQ.
    ASSERT_EQ(doc.RunScript("assert(_LastErrorCode == nil and _LastErrorMessage == '')\r\n"
                            "assert(_Ko_ProductID == 'Qel8' and type(_CommandLineArgs) == 'table')\r\n"
                            "assert(_tblNotificationMessages.MissingAXTitle == '')\r\n"
                            "_tblNotificationMessages.MSG_COPYING = 'Copying %s'",
                            "Startup", ""),
              0);
    EXPECT_STREQ(doc.GetNotificationMessage("MSG_COPYING"), "Copying %s");
    doc.SetNotificationMessage("MissingAXTitle", "Missing");
    EXPECT_STREQ(doc.GetNotificationMessage("MissingAXTitle"), "Missing");
    // Replacing the whole table with a string makes every lookup give an empty text rather than
    // fail.
    ASSERT_EQ(doc.RunScript("_tblNotificationMessages = 'gone'", "Startup", ""), 0);
    EXPECT_STREQ(doc.GetNotificationMessage("MissingAXTitle"), "");
}

// With no script function the close is allowed. Only a returned false refuses it: nil allows it
// again.
TEST(DocumentStart, CloseQuestion)
{
    CRuntimeDoc doc;
    EXPECT_TRUE(doc.QueryAllowProjectClose());
    ASSERT_EQ(doc.RunScript("function QueryAllowProjectClose() return false end", "Globals", ""), 0);
    EXPECT_FALSE(doc.QueryAllowProjectClose());
    ASSERT_EQ(doc.RunScript("function QueryAllowProjectClose() return nil end", "Globals", ""), 0);
    EXPECT_TRUE(doc.QueryAllowProjectClose());
    // Each query pops what it pushed, so the interpreter's stack is left empty.
    EXPECT_EQ(lua_gettop(doc.GetLuaState()), 0);
}

TEST(DocumentStart, MsiModuleIsLoadedOnce)
{
    CRuntimeDoc doc;
    const HMODULE hFirst = doc.LoadMsiModule();
    ASSERT_NE(hFirst, nullptr);
    // The second call gives back the first handle instead of loading the library again.
    EXPECT_EQ(doc.LoadMsiModule(), hFirst);
}

}  // namespace
