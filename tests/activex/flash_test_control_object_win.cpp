// The Flash object against the test Flash control on a host of the test: the control is made from
// the settings with an ID from the pool, which goes back when the control goes or cannot be made;
// a missing movie takes no ID; the placeholder tells a missing file from a missing player; the
// movie's notices reach the event road as data.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <lua.hpp>

#include "objects/FlashObject.h"
#include "objects/KoEvent.h"
#include "objects/ShockwaveFlash_win.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/wnd.h"
#include "tests/support/TestObjectHost.h"
#include "util/KoBrokenLinkPainter.h"

namespace {

// Each test runs between CoInitialize and CoUninitialize; SetUp asserts that COM started, because
// the object makes its player control through COM.
class FlashObject : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr))); }
    void TearDown() override { ::CoUninitialize(); }
};

// A movie header the control reads its frame count from (no frame rectangle).
std::string WriteMovie(const char* pszName, int nFrames)
{
    // The file goes to the temp folder and the caller removes it. Byte 8 is 0, so the control's
    // reader finds 0 rectangle bits and a 1-byte rectangle, and the count sits at 8 + 1 + 2 = 11;
    // bytes 11 and 12 read as nFrames | 0 << 8. nFrames therefore has to fit in one byte.
    char szFolder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    const std::string strPath = std::string(szFolder) + pszName;
    const unsigned char bytes[] = {'F', 'W', 'S', 10, 25, 0, 0, 0, 0, 0, 12,
                                   static_cast<unsigned char>(nFrames), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    std::fwrite(bytes, 1, sizeof(bytes), pFile);
    std::fclose(pFile);
    return strPath;
}

// Sets the kit's failure switch for the life of the object.
class FailureSwitch {
public:
    // The list names a control class and either a DISPID or "create", separated by ';' (e.g.
    // "FlashTest.141"). Passing nullptr to SetEnvironmentVariableA deletes the variable, so the
    // failures end with the object's scope.
    explicit FailureSwitch(const char* pszList) { ::SetEnvironmentVariableA("KIVORA_TEST_CONTROL_FAIL", pszList); }
    ~FailureSwitch() { ::SetEnvironmentVariableA("KIVORA_TEST_CONTROL_FAIL", nullptr); }
};

// Every object is called Flash1 and placed at (10,10)-(290,90). PaintExpected uses the same
// rectangle, so the two surfaces can be compared pixel for pixel, and the event texts begin with
// "Flash1".
class CHostWindow : public CTestHostWindow {
public:
    std::unique_ptr<CKivoraFlashObject> Flash(const std::string& strFile)
    {
        auto pFlash = std::make_unique<CKivoraFlashObject>();
        pFlash->m_strObjectName = "Flash1";
        pFlash->m_rect = CRect(10, 10, 290, 90);
        pFlash->m_strFlashFile = strFile.c_str();
        pFlash->SetContainer(&m_page);
        return pFlash;
    }
};

// A grey 32-bit surface to paint on, read back as 0xRRGGBB.
class Surface {
public:
    Surface()
    {
        BITMAPINFO info{};
        // The negative height makes a top-down DIB with 32-bit pixels, so m_pBits[y * kWidth + x]
        // is pixel (x, y). The loop below fills every pixel with 0x808080 so that anything drawn
        // stands out.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hDC = ::CreateCompatibleDC(nullptr);
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pBits = static_cast<uint32_t*>(pBits);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        for (int i = 0; i < kWidth * kHeight; ++i)
            m_pBits[i] = 0x808080;
    }
    ~Surface()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    HDC DC() const { return m_hDC; }
    // GdiFlush pushes batched GDI drawing into the DIB before its bits are read. The 0xFFFFFF mask
    // ignores the top byte of each pixel, which GDI may leave as it likes.
    bool SamePixels(const Surface& other) const
    {
        ::GdiFlush();
        for (int i = 0; i < kWidth * kHeight; ++i)
            if ((m_pBits[i] & 0xFFFFFF) != (other.m_pBits[i] & 0xFFFFFF))
                return false;
        return true;
    }
    bool AllGrey() const
    {
        ::GdiFlush();
        for (int i = 0; i < kWidth * kHeight; ++i)
            if ((m_pBits[i] & 0xFFFFFF) != 0x808080)
                return false;
        return true;
    }

    // The surface is larger than the object's rectangle, so drawing that spills past the rectangle
    // also makes the surface differ.
    static constexpr int kWidth = 320, kHeight = 120;

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    uint32_t* m_pBits;
};

// The placeholder the painter draws for the reason, for comparison.
void PaintExpected(Surface& surface, int nReason, const char* pszName)
{
    CDC dc(surface.DC());
    CKoBrokenLinkPainter painter;
    const CRect rect(10, 10, 290, 90);
    painter.m_nReason = nReason;
    painter.SetObject(&rect, kKindFlash, pszName);
    painter.Paint(&dc);
}

// The object draws itself onto the surface through the host window, as a page paint would. It
// makes the control on its first draw and shows the placeholder when it cannot.
void Draw(CHostWindow& host, CKivoraFlashObject& flash, Surface& surface)
{
    CDC dc(surface.DC());
    flash.Draw(&host, &dc, nullptr, 0);
}

TEST_F(FlashObject, ControlStartsFromTheSettings)
{
    const std::string strMovie = WriteMovie("kivora_flash_settings.swf", 20);
    CHostWindow host;
    auto pFlash = host.Flash(strMovie);
    pFlash->m_nAlignment = 7;
    pFlash->m_nQuality = 2;
    pFlash->m_nScalingMode = 1;
    pFlash->m_nOverrideBackground = 1;
    pFlash->m_crBGOverrideColor = 0x0000FF;
    pFlash->m_nMenu = 0;
    pFlash->m_nAutoStart = 0;
    Surface surface;
    Draw(host, *pFlash, surface);
    CShockwaveFlash* pControl = pFlash->GetLiveControl();
    ASSERT_NE(pControl, nullptr);
    EXPECT_TRUE(surface.AllGrey());  // no placeholder
    // The object takes the first ID of a three-ID pool: 5000 is handed out, leaving 2 free; after
    // the release all 3 are free again.
    EXPECT_EQ(pFlash->GetControlID(), 5000);
    EXPECT_EQ(host.FreeIDs(), 2);
    // Each setting reaches the control as a property. Alignment 7 becomes AlignMode 6, and quality
    // 2 becomes "autolow". The COLORREF 0x0000FF keeps red in its low byte, so the control
    // receives 0xFF0000 = 16711680.
    const struct {
        const char* pszVariable;
        const char* pszValue;
    } expected[] = {
        {"$prop:121", "6"},            // top right
        {"$prop:141", "autolow"},
        {"$prop:120", "1"},
        {"$prop:123", "16711680"},     // red as 0xRRGGBB
        {"$prop:124", "20"},           // the movie's frames
        {"$playing", "0"},             // AutoStart off
        {"$calls", "Stop"},
    };
    // GetVariable with a "$" name reads the test control's own state: a property by DISPID, the
    // playing flag, or the calls so far. With AutoStart off, the object's only call was Stop.
    for (const auto& e : expected)
        EXPECT_STREQ(pControl->GetVariable(e.pszVariable), e.pszValue) << e.pszVariable;
    EXPECT_STREQ(pControl->GetVariable("$prop:102"), strMovie.c_str());

    // Releasing the window destroys the control, gives its ID back and marks the object with -1.
    pFlash->ReleaseWindow();
    EXPECT_EQ(pFlash->GetControl(), nullptr);
    EXPECT_EQ(pFlash->GetControlID(), -1);
    EXPECT_EQ(host.FreeIDs(), 3);
    std::remove(strMovie.c_str());
}

TEST_F(FlashObject, RefusedCallsLeaveTheControlAndRaiseForTheCaller)
{
    const std::string strMovie = WriteMovie("kivora_flash_refused.swf", 5);
    // DISPID 141 is Quality2 and 112 is Play. The object keeps setting the remaining properties
    // after Quality2 is refused.
    FailureSwitch failing("FlashTest.141;FlashTest.112");  // Quality2 and Play
    CHostWindow host;
    auto pFlash = host.Flash(strMovie);
    Surface surface;
    Draw(host, *pFlash, surface);
    CShockwaveFlash* pControl = pFlash->GetLiveControl();
    ASSERT_NE(pControl, nullptr);  // the settings after the refused one still went
    EXPECT_STREQ(pControl->GetVariable("$prop:102"), strMovie.c_str());
    // The refused put leaves the control's default "high" in place.
    EXPECT_STREQ(pControl->GetVariable("$prop:141"), "high");  // the control's own
    // The failing Play surfaces to the caller as a COleDispatchException, while the Stop that is
    // not switched still goes through.
    EXPECT_THROW(pControl->Play(), COleDispatchException);
    EXPECT_NO_THROW(pControl->Stop());
    std::remove(strMovie.c_str());
}

// A new movie while the page shows no new control yet: the request to stop waits for the control
// the next paint makes, which starts stopped though AutoStart is on.
TEST_F(FlashObject, LoadRequestWaitsForTheNextControl)
{
    const std::string strMovie = WriteMovie("kivora_flash_first.swf", 5);
    const std::string strOther = WriteMovie("kivora_flash_other.swf", 9);
    CHostWindow host;
    auto pFlash = host.Flash(strMovie);
    Surface surface;
    Draw(host, *pFlash, surface);
    ASSERT_NE(pFlash->GetLiveControl(), nullptr);
    EXPECT_STREQ(pFlash->GetLiveControl()->GetVariable("$playing"), "1");
    // Loading drops the current control at once, returning its ID, and records a stop request and
    // Loop for the next control to take up.
    pFlash->LoadMovie(strOther.c_str(), false, true);  // the test's host paints no object
    EXPECT_EQ(pFlash->GetControl(), nullptr);
    EXPECT_EQ(host.FreeIDs(), 3);
    EXPECT_EQ(pFlash->m_nStopRequest, 1);
    EXPECT_EQ(pFlash->m_nLoop, 1);
    // The next draw makes a control for the 9-frame movie, applies the stop request even though
    // AutoStart is on, and clears the request.
    Draw(host, *pFlash, surface);
    CShockwaveFlash* pControl = pFlash->GetLiveControl();
    ASSERT_NE(pControl, nullptr);
    EXPECT_STREQ(pControl->GetVariable("$playing"), "0");
    EXPECT_STREQ(pControl->GetVariable("$prop:124"), "9");
    EXPECT_EQ(pFlash->m_nStopRequest, 0);
    std::remove(strMovie.c_str());
    std::remove(strOther.c_str());
}

TEST_F(FlashObject, PlaceholderTellsAMissingFileFromAMissingPlayer)
{
    const std::string strMovie = WriteMovie("kivora_flash_placeholder.swf", 5);
    char szFolder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szFolder);
    const struct {
        const char* pszCase;
        std::string strFile;
        const char* pszFailures;
        int nReason;
    } cases[] = {
        {"missing file", strMovie + ".none", "", 1},
        {"folder", szFolder, "", 1},
        {"empty name", "", "", 1},
        {"control not made", strMovie, "FlashTest.create", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        FailureSwitch failing(c.pszFailures);
        CHostWindow host;
        auto pFlash = host.Flash(c.strFile);
        Surface drawn;
        Surface expected;
        Draw(host, *pFlash, drawn);
        PaintExpected(expected, c.nReason, c.strFile.c_str());
        EXPECT_EQ(pFlash->GetControl(), nullptr);
        EXPECT_EQ(pFlash->GetControlID(), -1);
        EXPECT_EQ(host.FreeIDs(), 3);  // none taken, or given back
        // The object's placeholder must match, pixel for pixel, what the painter draws for the
        // same reason and name.
        EXPECT_TRUE(drawn.SamePixels(expected));
        // A hidden object draws nothing, not even the placeholder.
        pFlash->m_nVisible = 0;
        Surface hidden;
        Draw(host, *pFlash, hidden);
        EXPECT_TRUE(hidden.AllGrey());
    }
    std::remove(strMovie.c_str());
}

TEST_F(FlashObject, NoWindowWithoutAnID)
{
    const std::string strMovie = WriteMovie("kivora_flash_pool.swf", 5);
    CHostWindow host;
    // All three IDs of the pool are taken before the object draws.
    for (int i = 0; i < 3; ++i)
        host.m_player.m_pool.AllocateID();
    auto pFlash = host.Flash(strMovie);
    Surface surface;
    Draw(host, *pFlash, surface);
    EXPECT_EQ(pFlash->GetControl(), nullptr);
    // With no ID free, the object makes no control and no child window appears under -1.
    EXPECT_EQ(::GetDlgItem(host.GetSafeHwnd(), -1), nullptr);
    std::remove(strMovie.c_str());
}

// The event prefix of the movie's notices, run as Lua: the texts come back unchanged.
TEST_F(FlashObject, NoticesReachTheEventRoadAsData)
{
    CHostWindow host;
    auto pFlash = host.Flash("");
    pFlash->FindEvent("On FSCommand")->m_strScript = "x()";
    pFlash->FindEvent("On FlashCall")->m_strScript = "x()";
    // The strings hold quotes, a long-bracket closer, line breaks, backslashes and an empty text.
    // Every pairing is tried as command and as arguments, to check that the event prefix quotes
    // them as Lua data.
    const char* const kHostile[] = {"say \"hi\"", "]]\n\"; os.exit(1) --", "back\\slash ]=] \r\n", ""};
    for (const char* pszCommand : kHostile) {
        for (const char* pszArgs : kHostile) {
            // Clearing the events first means each round yields exactly the FSCommand and
            // FlashCall events.
            host.m_player.events.clear();
            pFlash->OnFSCommand(pszCommand, pszArgs);
            EXPECT_STREQ(pFlash->m_strLastFSCommand, pszCommand);
            EXPECT_STREQ(pFlash->m_strLastFSArgs, pszArgs);
            pFlash->OnFlashCall(pszArgs);
            ASSERT_EQ(host.m_player.events.size(), 2u);
            const std::string strFS = host.m_player.events[0];
            const std::string strCall = host.m_player.events[1];
            const std::string strHead = "Page -> Flash1 -> On FSCommand | ";
            ASSERT_EQ(strFS.compare(0, strHead.size(), strHead), 0);
            ASSERT_EQ(strCall.rfind("Page -> Flash1 -> On FlashCall | ", 0), 0u);
            // The FSCommand event carries one line of Lua that defines this, e_FSCommand and
            // e_FSArgs. Only the part of the FlashCall event's prefix from its local e_FlashCall
            // on is appended, and the chunk returns all four values.
            const std::string strPrefix = strFS.substr(strHead.size());
            const std::string strCallPrefix = strCall.substr(strCall.find(" | ") + 3);
            EXPECT_EQ(strPrefix.find('\n'), std::string::npos);

            // luaL_newstate opens no libraries, so os is nil. If quoting ever broke, the chunk
            // would fail to load or raise an error instead of running os.exit.
            lua_State* L = luaL_newstate();
            const std::string strChunk = strPrefix + strCallPrefix.substr(strCallPrefix.find("local e_FlashCall")) +
                                         " return this, e_FSCommand, e_FSArgs, e_FlashCall";
            ASSERT_EQ(luaL_loadstring(L, strChunk.c_str()), 0) << strChunk;
            ASSERT_EQ(lua_pcall(L, 0, 4, 0), 0);
            // With nresults 4 on an empty stack, the four returned values sit at indices 1 to 4,
            // and each must equal the text that went in.
            EXPECT_STREQ(lua_tostring(L, 1), "Flash1");
            EXPECT_STREQ(lua_tostring(L, 2), pszCommand);
            EXPECT_STREQ(lua_tostring(L, 3), pszArgs);
            EXPECT_STREQ(lua_tostring(L, 4), pszArgs);
            lua_close(L);
        }
    }
}

}  // namespace
