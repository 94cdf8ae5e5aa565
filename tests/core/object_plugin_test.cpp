// Object plug-ins with the test plug-in's variants (tests/plugins): the manager loads each library
// once, refuses old ones and asks for the translate export until it is found missing; plug-in
// objects of a page shown in a window of the test are made at their first paint, paint, take the
// mouse, the interpreter state and their property text, and go back to their library. The plug-in
// logs every call it gets into a file beside it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/ActivePluginObjects.h"
#include "core/ObjectToolTips.h"
#include "objects/KoDLLPluginManager_win.h"
#include "objects/PluginObject.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/tooltip.h"
#include "platform/classlib/tooltipinfo.h"
#include "tests/support/ProbeSurface_win.h"
#include "tests/support/TestObjectHost.h"

namespace {

constexpr COLORREF kPluginFill = RGB(0x20, 0xA0, 0x60);

// The plug-ins are built into "test-plugins" beside the test program.
CString PluginDir()
{
    char szExe[MAX_PATH];
    const DWORD n = ::GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    CString strDir(szExe, static_cast<int>(n));
    return strDir.Left(strDir.ReverseFind('\\')) + "\\test-plugins";
}

CString PluginPath(const char* pszName)
{
    return PluginDir() + "\\" + pszName + ".dll";
}

std::string LogPath(const char* pszName)
{
    return std::string((PluginDir() + "\\" + pszName + ".log").GetString());
}

// The plug-in's log so far, and a fresh start.
std::string ReadLog(const char* pszName)
{
    std::ifstream file(LogPath(pszName), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void ClearLog(const char* pszName)
{
    ::DeleteFileA(LogPath(pszName).c_str());
}

// The interpreter the test player hands to plug-in objects.
lua_State* g_L = nullptr;

void HandTestState(CKoPlgObject& object)
{
    HandLuaStateToPlugin(g_L, object);
}

class CHostWindow : public CWnd, public CTestObjectHost {
public:
    CHostWindow() : CTestObjectHost(m_player, this)
    {
        m_player.m_strPlugInsFolder = PluginDir();
        m_player.m_pPluginManager = &m_manager;
        m_player.m_pfnHandScriptState = HandTestState;
        m_page.m_strPageName = "Page";
        m_page.SetHost(this);
        CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr);
    }
    ~CHostWindow() override
    {
        m_objects.clear();  // the plug-in objects go back before their libraries
        m_page.SetHost(nullptr);
        DestroyWindow();
    }

    // A plug-in object of the page using the library (none for an empty name), at (20, 30, 120, 90).
    CKivoraPluginObject& Plugin(const char* pszLibrary, const char* pszProperties = "")
    {
        auto pObject = std::make_unique<CKivoraPluginObject>();
        pObject->m_strObjectName = "Plug";
        pObject->m_strPluginName = *pszLibrary != '\0' ? CString(pszLibrary) + ".dll" : CString();
        pObject->m_strProperties = pszProperties;
        pObject->m_rect = CRect(20, 30, 120, 90);
        pObject->SetContainer(&m_page);
        m_objects.push_back(std::move(pObject));
        return *m_objects.back();
    }

    CKoDLLPluginManager m_manager;
    CTestObjectPlayer m_player;
    CKivoraMenuPage m_page;
    std::vector<std::unique_ptr<CKivoraPluginObject>> m_objects;
};


class ObjectPluginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_L = luaL_newstate();
        for (const char* pszName : {"TestObject", "TestObjectLargeProperties", "TestObjectOwnWindow",
                                    "TestObjectUnterminated", "TestObjectNoTranslate"})
            ClearLog(pszName);
    }
    void TearDown() override
    {
        m_host.reset();
        lua_close(g_L);
        g_L = nullptr;
    }

    CHostWindow& Host()
    {
        if (!m_host)
            m_host = std::make_unique<CHostWindow>();
        return *m_host;
    }

    std::unique_ptr<CHostWindow> m_host;
};

TEST_F(ObjectPluginTest, ALibraryIsLoadedOncePerPathWhateverItsCase)
{
    CKoDLLPluginManager manager;
    CString strPath = PluginPath("TestObject");
    CKoDLLPlugin* pFirst = manager.LoadPlugin(strPath);
    ASSERT_NE(pFirst, nullptr);
    strPath.MakeUpper();
    EXPECT_EQ(manager.LoadPlugin(strPath), pFirst);
    strPath.MakeLower();
    EXPECT_EQ(manager.LoadPlugin(strPath), pFirst);
    EXPECT_EQ(manager.GetPlugins().GetCount(), 1);
    EXPECT_EQ(manager.LoadPlugin(PluginPath("NoSuchPlugin")), nullptr);
    EXPECT_EQ(manager.LoadPlugin(""), nullptr);
    EXPECT_EQ(manager.GetPlugins().GetCount(), 1);
}

TEST_F(ObjectPluginTest, LibrariesBelowTheRequiredVersionMakeNoObjects)
{
    const struct {
        const char* pszName;
        int nVersion;
        bool bMakesObjects;
    } cases[] = {
        {"TestObject", 2, true},
        {"TestObjectOldVersion", 1, false},
        {"TestObjectNoVersion", -1, false},
    };
    CKoDLLPluginManager manager;
    for (const auto& test : cases) {
        CKoDLLPlugin* pPlugin = manager.LoadPlugin(PluginPath(test.pszName));
        ASSERT_NE(pPlugin, nullptr) << test.pszName;
        EXPECT_EQ(pPlugin->GetSDKVersion(), test.nVersion) << test.pszName;
        EXPECT_EQ(pPlugin->IsSDKVersionAccepted(), test.bMakesObjects) << test.pszName;
        CKoPlgObject* pObject = pPlugin->CreateObject();
        EXPECT_EQ(pObject != nullptr, test.bMakesObjects) << test.pszName;
        pPlugin->DeleteObject(pObject);
    }
}

TEST_F(ObjectPluginTest, TheTranslateExportSeesEveryMessageAndAMissingOneIsNotAskedAgain)
{
    CKoDLLPluginManager manager;
    CKoDLLPlugin* pWith = manager.LoadPlugin(PluginPath("TestObject"));
    CKoDLLPlugin* pWithout = manager.LoadPlugin(PluginPath("TestObjectNoTranslate"));
    ASSERT_NE(pWith, nullptr);
    ASSERT_NE(pWithout, nullptr);
    EXPECT_EQ(pWith->GetTranslateState(), CKoDLLPlugin::kTranslateUnknown);
    EXPECT_EQ(pWithout->GetTranslateState(), CKoDLLPlugin::kTranslateUnknown);
    using CountFn = long (*)();
    auto pfnCount = reinterpret_cast<CountFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA(PluginPath("TestObject")), "TestObject_TranslateCount")));
    ASSERT_NE(pfnCount, nullptr);
    const long nBefore = pfnCount();

    MSG msg{};
    msg.message = WM_NULL;
    // The export answers true; the message goes on all the same.
    EXPECT_FALSE(manager.TranslateMessage(&msg));
    EXPECT_FALSE(manager.TranslateMessage(&msg));
    EXPECT_EQ(pfnCount() - nBefore, 2);
    EXPECT_EQ(pWith->GetTranslateState(), CKoDLLPlugin::kTranslatePresent);
    EXPECT_EQ(pWithout->GetTranslateState(), CKoDLLPlugin::kTranslateMissing);
    EXPECT_TRUE(pWith->TranslateMessage(&msg));
}

TEST_F(ObjectPluginTest, HandingTheStateKeepsTheCallersStack)
{
    CKoDLLPluginManager manager;
    CKoDLLPlugin* pPlugin = manager.LoadPlugin(PluginPath("TestObject"));
    ASSERT_NE(pPlugin, nullptr);
    CKoPlgObject* pObject = pPlugin->CreateObject();
    ASSERT_NE(pObject, nullptr);
    // A library call's arguments; the plug-in leaves a value of its own.
    lua_pushstring(g_L, "first");
    lua_pushnumber(g_L, 2);
    HandLuaStateToPlugin(g_L, *pObject);
    EXPECT_EQ(lua_gettop(g_L), 2);
    EXPECT_STREQ(lua_tostring(g_L, 1), "first");
    EXPECT_EQ(lua_tonumber(g_L, 2), 2);
    // What the plug-in registered stays.
    lua_getglobal(g_L, "TestObject");
    EXPECT_TRUE(lua_istable(g_L, -1));
    pPlugin->DeleteObject(pObject);
}

TEST_F(ObjectPluginTest, TheFirstPaintMakesThePluginObjectWhichPaintsItself)
{
    CKivoraPluginObject& object = Host().Plugin("TestObject", "colour \"green\"");
    // An event the archive brought keeps its script and description.
    object.m_EventList.AddTail(new CKoEvent("stored", "on poke", "x = 1"));
    EXPECT_FALSE(object.DrawsWithoutWindow());
    CProbeSurface surface;
    object.Draw(&Host(), surface.DC(), nullptr, 0);
    ASSERT_NE(object.GetPlgObject(), nullptr);
    EXPECT_TRUE(object.DrawsWithoutWindow());
    EXPECT_EQ(surface.At(70, 60), kPluginFill);
    EXPECT_EQ(surface.At(19, 60), RGB(255, 255, 255));

    ASSERT_EQ(object.m_EventList.GetCount(), 2);
    const CKoEvent* pPoke = object.FindEvent("On Poke");
    EXPECT_EQ(pPoke->m_strScript, CString("x = 1"));
    EXPECT_EQ(pPoke->m_strArguments, CString("stored"));
    const CKoEvent* pPlain = object.FindEvent("On Plain");
    ASSERT_NE(pPlain, nullptr);
    EXPECT_TRUE(pPlain->m_strScript.IsEmpty());

    // A second paint draws again with the same object; hidden and disabled reach the plug-in.
    object.m_nVisible = 0;
    object.m_nEnabled = 0;
    object.Draw(&Host(), surface.DC(), nullptr, 0);
    EXPECT_EQ(ReadLog("TestObject"),
              "create 1\nevents 1\nlua 1\nproperties 1 colour \"green\"\n"
              "draw 1 20 30 120 90 1 1\ndraw 1 20 30 120 90 0 0\n");
}

TEST_F(ObjectPluginTest, EventTextsEndWithinTheirFieldsWhateverThePluginWrites)
{
    CKivoraPluginObject& object = Host().Plugin("TestObjectUnterminated");
    ASSERT_TRUE(object.CreatePluginObject());
    const CKoEvent* pFirst = static_cast<const CKoEvent*>(object.m_EventList.GetHead());
    EXPECT_EQ(pFirst->m_strEventName, CString(std::string(199, 'A').c_str()));
    EXPECT_EQ(pFirst->m_strArguments, CString(std::string(sizeof KoPlgEventRecord::szArguments - 1, 'A').c_str()));
    EXPECT_NE(object.FindEvent("On Plain"), nullptr);
}

TEST_F(ObjectPluginTest, AMissingOrRefusedLibraryLeavesThePlaceholder)
{
    for (const char* pszLibrary : {"NoSuchPlugin", "TestObjectOldVersion", ""}) {
        CKivoraPluginObject& object = Host().Plugin(pszLibrary);
        CProbeSurface surface;
        object.Draw(&Host(), surface.DC(), nullptr, 0);
        EXPECT_EQ(object.GetPlgObject(), nullptr) << pszLibrary;
        EXPECT_FALSE(object.DrawsWithoutWindow()) << pszLibrary;
        EXPECT_FALSE(object.PreloadPlugin()) << pszLibrary;
        EXPECT_FALSE(object.WantsTooltip()) << pszLibrary;
        // Painted whatever the object's visibility: something of the placeholder shows.
        bool bPainted = false;
        for (int x = 20; x < 120 && !bPainted; ++x)
            for (int y = 30; y < 90 && !bPainted; ++y)
                bPainted = surface.At(x, y) != RGB(255, 255, 255);
        EXPECT_TRUE(bPainted) << pszLibrary;
        // The mouse does nothing for it.
        object.OnMouseOver(30, 40);
        object.OnLButtonUp(30, 40);
        EXPECT_TRUE(object.m_EventList.IsEmpty()) << pszLibrary;
    }
}

TEST_F(ObjectPluginTest, TheMouseReachesThePluginAsThePlayerDecides)
{
    CKivoraPluginObject& object = Host().Plugin("TestObject");
    object.m_nHighlightSound = 2;
    object.m_strHighlightSoundFile = "high.wav";
    object.m_nClickSound = 2;
    object.m_strClickSoundFile = "click.wav";
    ASSERT_TRUE(object.CreatePluginObject());
    ClearLog("TestObject");

    object.OnMouseOver(30, 40);
    object.OnMouseOver(31, 41);  // still inside: no second enter
    object.OnLButtonDown(31, 41);  // a click sound, nothing for the plug-in
    object.OnMouseOut(200, 200);
    object.OnMouseOut(201, 201);  // already out
    // Releases and right buttons reach the plug-in even for a hidden, disabled object.
    object.m_nVisible = 0;
    object.m_nEnabled = 0;
    object.OnLButtonUp(32, 42);
    object.OnRButtonDown(33, 43);
    object.OnRButtonUp(34, 44);
    object.OnMouseOver(35, 45);  // hidden: no enter
    EXPECT_EQ(object.m_nDrawState, kStateNormal);
    EXPECT_EQ(ReadLog("TestObject"), "enter 1 30 40\nleave 1 200 200\nlup 1 32 42\nrdown 1 33 43\nrup 1 34 44\n");
    EXPECT_EQ(Host().m_player.sounds, (std::vector<std::string>{"high.wav", "click.wav"}));
}

TEST_F(ObjectPluginTest, PropertiesAreReadBackWithOneRetryForALongText)
{
    const struct {
        const char* pszLibrary;
        std::string strExpected;
        const char* pszLog;
    } cases[] = {
        {"TestObject", "short", "getproperties 1 300\n"},
        {"TestObjectLargeProperties", "short" + std::string(994, '.'), "getproperties 1 300\ngetproperties 1 1000\n"},
    };
    for (const auto& test : cases) {
        CKivoraPluginObject& object = Host().Plugin(test.pszLibrary, "short");
        EXPECT_TRUE(object.ReadPluginProperties().IsEmpty()) << "no plug-in object yet";
        ASSERT_TRUE(object.CreatePluginObject());
        ClearLog(test.pszLibrary);
        EXPECT_EQ(std::string(object.ReadPluginProperties().GetString()), test.strExpected) << test.pszLibrary;
        EXPECT_EQ(ReadLog(test.pszLibrary), test.pszLog) << test.pszLibrary;
    }
}

TEST_F(ObjectPluginTest, PreloadHandsTheStateToAShortLivedObject)
{
    CKivoraPluginObject& object = Host().Plugin("TestObject");
    EXPECT_TRUE(object.PreloadPlugin());
    EXPECT_EQ(object.GetPlgObject(), nullptr);
    EXPECT_TRUE(object.m_EventList.IsEmpty());
    lua_getglobal(g_L, "TestObject");
    EXPECT_TRUE(lua_istable(g_L, -1));
    lua_pop(g_L, 1);
    EXPECT_EQ(lua_gettop(g_L), 0);
    EXPECT_EQ(ReadLog("TestObject"), "create 1\nlua 1\ndelete 1\n");
}

TEST_F(ObjectPluginTest, ReleaseAsksThePluginAndDestructionGivesTheObjectBack)
{
    CKivoraPluginObject& object = Host().Plugin("TestObject");
    object.ReleaseWindow();  // made first, then asked
    ASSERT_NE(object.GetPlgObject(), nullptr);
    object.ReleaseWindow();
    Host().m_objects.clear();
    EXPECT_EQ(ReadLog("TestObject"),
              "create 1\nevents 1\nlua 1\nproperties 1 \nrelease 1\nrelease 1\ndelete 1\n");
}

TEST_F(ObjectPluginTest, APluginObjectHasAToolTipOnlyWhenItsPluginWantsOne)
{
    CHostWindow& host = Host();
    // The page owns these; it goes before the libraries.
    auto* pWanting = new CKivoraPluginObject;
    pWanting->m_strPluginName = "TestObject.dll";
    pWanting->m_strTooltipText = "tip";
    host.m_page.AddObject(pWanting);
    auto* pMissing = new CKivoraPluginObject;
    pMissing->m_strPluginName = "NoSuchPlugin.dll";
    pMissing->m_strTooltipText = "tip";
    host.m_page.AddObject(pMissing);
    pWanting->m_rect = CRect(5, 6, 50, 60);
    pMissing->m_rect = CRect(60, 6, 100, 60);
    CObjectToolTips tips;
    tips.Create(&host, CMFCToolTipInfo());
    tips.Reset();
    // The mouse over the object whose plug-in (made now) wants tool tips: it is the tool.
    tips.NoteHover(pWanting, CPoint(10, 10));
    ASSERT_NE(tips.GetCtrl(), nullptr);
    EXPECT_NE(pWanting->GetPlgObject(), nullptr);
    const int nId = pWanting->m_nTooltipID;
    EXPECT_NE(nId, -1);
    EXPECT_EQ(tips.GetCtrl()->GetToolCount(), 1);
    // Its paint keeps the tool on the object's rectangle.
    pWanting->m_rect = CRect(5, 6, 55, 66);
    CProbeSurface surface;
    pWanting->Draw(&host, surface.DC(), tips.GetCtrl(), 0);
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = host.GetSafeHwnd();
    info.uId = static_cast<UINT_PTR>(nId);
    ASSERT_TRUE(tips.GetCtrl()->SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(CRect(info.rect.left, info.rect.top, info.rect.right, info.rect.bottom), pWanting->m_rect);
    // Over the object whose plug-in is missing: no tool.
    tips.NoteHover(pMissing, CPoint(70, 10));
    EXPECT_EQ(pMissing->m_nTooltipID, -1);
    EXPECT_EQ(pWanting->m_nTooltipID, -1);
    EXPECT_EQ(tips.GetCtrl()->GetToolCount(), 0);
}

TEST_F(ObjectPluginTest, AnOwnWindowIsKeptOnTheObjectsRectangle)
{
    CKivoraPluginObject& object = Host().Plugin("TestObjectOwnWindow");
    CProbeSurface surface;
    object.Draw(&Host(), surface.DC(), nullptr, 0);
    ASSERT_NE(object.GetPlgObject(), nullptr);
    EXPECT_FALSE(object.DrawsWithoutWindow());
    CWnd* pWnd = object.GetWnd(true);
    ASSERT_NE(pWnd, nullptr);
    const auto PlaceOf = [&]() {
        RECT rect{};
        ::GetWindowRect(pWnd->GetSafeHwnd(), &rect);
        ::MapWindowPoints(nullptr, Host().GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return CRect(rect.left, rect.top, rect.right, rect.bottom);
    };
    EXPECT_EQ(PlaceOf(), CRect(20, 30, 120, 90));
    // Anchored to the right: a wider page moves the window along at once.
    object.RememberLayout();
    object.m_nResizeFlags = kResizeRight;
    object.OnPageResized(500, 300);
    EXPECT_EQ(PlaceOf(), object.m_rect);
    EXPECT_EQ(object.m_rect.right, 220);
    // Leaving the page: the plug-in gives its window up.
    object.ReleaseWindow();
    EXPECT_EQ(object.GetWnd(true), nullptr);
}

}  // namespace
