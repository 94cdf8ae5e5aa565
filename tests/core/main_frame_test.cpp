// The script prefixes of the main frame's events carry outside texts (page names, menu texts)
// escaped: run through the interpreter they give back exactly those texts.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "controls/KoMenuManager.h"
#include "core/MainFrame.h"

namespace {

// Runs the prefix followed by the statement and gives the string the statement returns.
std::string Evaluate(const CString& strPrefix, const char* pszReturn)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string chunk = std::string(strPrefix) + "\r\n" + pszReturn;
    std::string result = luaL_dostring(L, chunk.c_str()) == 0 ? lua_tostring(L, -1) : "error";
    lua_close(L);
    return result;
}

TEST(MainFramePrefixTest, KeyPrefixCarriesThePageNameKeyAndModifiers)
{
    const char* names[] = {"Page \"1\"", "back\\slash", "end\"; os.exit(1) --", "line\nbreak"};
    for (const char* pszName : names) {
        SCOPED_TRACE(pszName);
        const CString strPrefix = CMainFrame::MakeKeyPrefix(pszName, 65, true, false, true);
        EXPECT_EQ(Evaluate(strPrefix, "return this"), pszName);
        EXPECT_EQ(Evaluate(strPrefix, "return e_Key .. tostring(e_Modifiers.ctrl) .. tostring(e_Modifiers.alt) .. "
                                      "tostring(e_Modifiers.shift)"),
                  "65truefalsetrue");
    }
}

TEST(MainFramePrefixTest, MenuItemInfoDescribesTheItem)
{
    CKoMenuItem item;
    item.m_strText = "Save \"all\"\tCtrl+S";
    item.m_nID = 12;
    item.m_nChecked = 1;
    item.m_nEnabled = 0;
    item.m_nIconID = 3;
    const CString strInfo = CMainFrame::MakeMenuItemInfo(item);
    EXPECT_EQ(Evaluate(strInfo, "return e_ItemInfo.Text"), "Save \"all\"\tCtrl+S");
    EXPECT_EQ(Evaluate(strInfo, "return e_ItemInfo.ID .. tostring(e_ItemInfo.Checked) .. tostring(e_ItemInfo.Enabled) "
                                ".. e_ItemInfo.IconID"),
              "12truefalse3");
}

}  // namespace
