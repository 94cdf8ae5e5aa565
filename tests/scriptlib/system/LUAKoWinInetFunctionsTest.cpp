// The progress hooks of the internet transfers, called here the way a transfer calls them (no
// network): the callback's arguments and its answers, the status dialog driven by name, the silent
// hook, the message pumping with its quit rule, and Application.Exit during a transfer.
#include "scriptlib/system/LUAKoWinInetFunctions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <lua.hpp>

#include <functional>
#include <string>
#include <vector>

#include "core/LuaEngine.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptGlobals.h"

namespace {

constexpr uint32_t kUnknown = CKoWinInetFunctions::kUnknownSecondsLeft;

class RecordingEngine : public CLUAEngine {
public:
    void ReportError(const char* pszMessage) override { reports.emplace_back(pszMessage); }
    std::vector<std::string> reports;
};

void RunChunk(lua_State* L, const std::string& strChunk)
{
    const int nTop = lua_gettop(L);
    ASSERT_EQ(luaL_dostring(L, strChunk.c_str()), 0) << lua_tostring(L, -1);
    lua_settop(L, nTop);
}

std::string GlobalText(lua_State* L, const char* pszName)
{
    lua_getglobal(L, pszName);
    const char* psz = lua_tostring(L, -1);
    const std::string strText = psz != nullptr ? psz : "";
    lua_pop(L, 1);
    return strText;
}

// The captions of the notification messages and a StatusDlg table that logs every call into the
// global `log`; IsCancelled answers the global `answer`.
void SetUpStatusDlg(lua_State* L)
{
    CreateNotificationMessages(L);
    const char* const keys[][2] = {
        {"MSG_SIZE_BYTES", "B"},          {"MSG_SIZE_KILOBYTES", "KB"},
        {"MSG_SIZE_MEGABYTES", "MB"},     {"MSG_DOWNLOADING", "Downloading"},
        {"MSG_SAVING", "Saving"},         {"MSG_FROM", "from"},
        {"MSG_ESTIMATED_TIME_LEFT", "Left:"}, {"MSG_KB_PER_SEC", "KB/s"},
        {"MSG_READING", "Reading"},       {"MSG_QUERYING_INTERNET", "Querying"},
    };
    for (const auto& key : keys)
        SetNotificationMessage(L, key[0], key[1]);
    RunChunk(L, "log = '' "
           "local function logger(name) return function(v) log = log .. name .. '=' .. tostring(v) .. ';' end end "
           "StatusDlg = {SetTitle = logger('title'), SetStatusText = logger('status'), "
           "  SetMessage = logger('message'), SetMeterPos = logger('meter'), "
           "  IsCancelled = function() log = log .. 'asked;' if answer == 'raise' then error('x') end "
           "    return answer end}");
}

// Pushes the library function's arguments: a URL and then the script's chunk values (the callback
// last, or an extra value after it).
void PushArguments(lua_State* L, const std::string& strValues)
{
    lua_settop(L, 0);
    lua_pushstring(L, "http://example.test/file.zip");
    ASSERT_EQ(luaL_loadstring(L, ("return " + strValues).c_str()), 0);
    ASSERT_EQ(lua_pcall(L, 0, LUA_MULTRET, 0), 0) << lua_tostring(L, -1);
}

TEST(LUAKoWinInetFunctions, DownloadCallbackGetsTheSixValues)
{
    RecordingEngine engine;
    lua_State* L = engine.GetState();
    PushArguments(L, "function(...) seen = table.concat({...}, '|') end");
    CLUAKoWinInetFunctionsDownload transfer(L, true);
    EXPECT_TRUE(transfer.OnProgress(5368709120ULL, 1024, 1.5, kUnknown, "", "Connecting..."));
    EXPECT_EQ(GlobalText(L, "seen"), "1024|5368709120|1.5|4294967295||Connecting...");
    EXPECT_TRUE(transfer.OnProgress(2048, 2048, 0.25, 0, "00:00", ""));
    EXPECT_EQ(GlobalText(L, "seen"), "2048|2048|0.25|0|00:00|");
    EXPECT_EQ(lua_gettop(L), 2);  // the arguments as the script passed them
    EXPECT_EQ(transfer.GetCallbackStatus(), 0);
    EXPECT_FALSE(transfer.m_bCancelled);
}

// The answers of the callback, for both hooks: what the hook answers, the callback status it
// leaves, and the error text shown afterwards (null: none).
TEST(LUAKoWinInetFunctions, CallbackAnswersCancelWithTheirStatus)
{
    const struct {
        const char* pszValues;
        bool bContinue;
        int nStatus;
        const char* pszShown;
    } cases[] = {
        {"function() end", true, 0, nullptr},
        {"function() return true end", true, 0, nullptr},
        {"function() return 0 end", true, 0, nullptr},
        {"function() return 'no' end", true, 0, nullptr},
        {"function() return false end", false, 1027, nullptr},
        {"function() error('broken', 0) end", false, 1028, "broken"},
        {"function() error('__NOREPORT__', 0) end", false, 1028, nullptr},
        {"function() end, 5", false, 1029, nullptr},  // an extra argument after the callback
        {"'not a function'", false, 1029, nullptr},
    };
    for (const auto& c : cases) {
        for (const bool bSize : {false, true}) {
            RecordingEngine engine;
            lua_State* L = engine.GetState();
            PushArguments(L, c.pszValues);
            const int nTop = lua_gettop(L);
            CLUAKoWinInetFunctionsDownload download(L, true);
            CLUAKoWinInetFunctionsGetSize size(L, true);
            CLUAKoWinInetFunctions& transfer = bSize ? static_cast<CLUAKoWinInetFunctions&>(size) : download;
            const bool bContinue = transfer.OnProgress(100, 50, 1, 10, "00:10", "Resolving name...");
            const std::string strCase = std::string(c.pszValues) + (bSize ? " (size)" : " (download)");
            EXPECT_EQ(bContinue, c.bContinue) << strCase;
            EXPECT_EQ(transfer.GetCallbackStatus(), c.nStatus) << strCase;
            EXPECT_EQ(transfer.m_bCancelled != FALSE, !c.bContinue) << strCase;
            EXPECT_EQ(lua_gettop(L), nTop) << strCase;
            // An error is kept while the transfer lives, and shown once the library function's
            // transfer is gone.
            EXPECT_TRUE(engine.reports.empty()) << strCase;
            ShowKeptCallbackErrors(L, 0);
            ASSERT_EQ(engine.reports.size(), c.pszShown != nullptr ? 1u : 0u) << strCase;
            if (c.pszShown != nullptr) {
                EXPECT_NE(engine.reports[0].find(c.pszShown), std::string::npos) << engine.reports[0];
            }
        }
    }
}

// Without a callback the status dialog is driven by name, though it is not showing.
TEST(LUAKoWinInetFunctions, DownloadDrivesTheStatusDialog)
{
    RecordingEngine engine;
    lua_State* L = engine.GetState();
    SetUpStatusDlg(L);
    PushArguments(L, "'a string is no callback'");
    CLUAKoWinInetFunctionsDownload transfer(L, false);
    transfer.m_strFileName = "file.zip";
    transfer.m_strServer = "example.test";

    EXPECT_TRUE(transfer.OnProgress(2048, 1024, 1.5, 42, "00:42", ""));
    EXPECT_EQ(GlobalText(L, "log"), "title=Downloading;status=Saving file.zip from example.test (1.50 KB/s);"
                                    "message=Left: 00:42 (1.0 KB/2.0 KB);meter=50;asked;");
    RunChunk(L, "log = ''");
    EXPECT_TRUE(transfer.OnProgress(0, 0, 0, kUnknown, "", "Initializing..."));
    EXPECT_EQ(GlobalText(L, "log"), "title=Downloading;status=Saving file.zip from example.test (0.00 KB/s);"
                                    "message=Initializing...;meter=0;asked;");

    // Errors of the dialog's functions are dropped; only IsCancelled's true cancels.
    RunChunk(L, "StatusDlg.SetTitle = function() error('hidden') end answer = 'raise'");
    EXPECT_TRUE(transfer.OnProgress(10, 5, 1, 5, "00:05", ""));
    RunChunk(L, "answer = 1");
    EXPECT_TRUE(transfer.OnProgress(10, 5, 1, 5, "00:05", ""));
    EXPECT_FALSE(transfer.m_bCancelled);
    RunChunk(L, "answer = true");
    EXPECT_FALSE(transfer.OnProgress(10, 5, 1, 5, "00:05", ""));
    EXPECT_EQ(transfer.GetCallbackStatus(), 1027);
    EXPECT_TRUE(transfer.m_bCancelled);
    EXPECT_TRUE(engine.reports.empty());
    EXPECT_EQ(lua_gettop(L), 2);
}

// The size query reports only the reports with a status text.
TEST(LUAKoWinInetFunctions, GetSizeReportsStatusTextsOnly)
{
    RecordingEngine engine;
    lua_State* L = engine.GetState();
    SetUpStatusDlg(L);
    PushArguments(L, "nil");
    CLUAKoWinInetFunctionsGetSize transfer(L, false);
    transfer.m_strFileName = "big.iso";
    transfer.m_strServer = "ftp.test";

    EXPECT_TRUE(transfer.OnProgress(2048, 1024, 1.5, 42, "00:42", ""));
    EXPECT_EQ(GlobalText(L, "log"), "");
    EXPECT_TRUE(transfer.OnProgress(0, 0, 0, kUnknown, "", "Resolving name..."));
    EXPECT_EQ(GlobalText(L, "log"),
              "title=Querying;status=Reading big.iso from ftp.test;message=Resolving name...;meter=0;asked;");

    PushArguments(L, "function(...) seen = select('#', ...) .. ':' .. tostring(...) end");
    CLUAKoWinInetFunctionsGetSize withCallback(L, true);
    EXPECT_TRUE(withCallback.OnProgress(0, 0, 0, kUnknown, "", "Connecting..."));
    EXPECT_EQ(GlobalText(L, "seen"), "1:Connecting...");
}

// A window that counts the messages it receives and runs a chunk for each.
class PumpWindow {
public:
    PumpWindow()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "KivoraTransferHookPump";
        ::RegisterClassA(&wc);
        m_hWnd = ::CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                                   nullptr);
        ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~PumpWindow() { ::DestroyWindow(m_hWnd); }

    void Post() { ::PostMessageA(m_hWnd, kMessage, 0, 0); }
    std::function<void()> onMessage;
    int nReceived = 0;

private:
    static constexpr UINT kMessage = WM_APP + 7;
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
    {
        auto* pThis = reinterpret_cast<PumpWindow*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (nMessage != kMessage || pThis == nullptr)
            return ::DefWindowProcA(hWnd, nMessage, wParam, lParam);
        ++pThis->nReceived;
        if (pThis->onMessage)
            pThis->onMessage();
        return 0;
    }
    HWND m_hWnd = nullptr;
};

bool TakeQuitMessage()
{
    MSG msg;
    return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// Waiting messages are handled before the script hears of the report (a nested event script may
// run then); the quit message is posted again; a silent hook and a size report without text leave
// the queue alone.
TEST(LUAKoWinInetFunctions, ReportsPumpWaitingMessages)
{
    RecordingEngine engine;
    lua_State* L = engine.GetState();
    PumpWindow window;
    window.onMessage = [L] { RunChunk(L, "pumped = (pumped or 0) + 1"); };
    PushArguments(L, "function() seen = pumped end");

    CLUAKoWinInetFunctionsDownload silent(nullptr, true);
    CLUAKoWinInetFunctionsGetSize size(L, true);
    window.Post();
    EXPECT_TRUE(silent.OnProgress(10, 5, 1, 5, "00:05", "Connecting..."));
    EXPECT_TRUE(size.OnProgress(10, 5, 1, 5, "00:05", ""));
    EXPECT_EQ(window.nReceived, 0);

    window.Post();
    CLUAKoWinInetFunctionsDownload transfer(L, true);
    EXPECT_TRUE(transfer.OnProgress(10, 5, 1, 5, "00:05", ""));
    EXPECT_EQ(window.nReceived, 2);
    EXPECT_EQ(GlobalText(L, "seen"), "2");
    EXPECT_EQ(lua_gettop(L), 2);

    ::PostQuitMessage(3);
    EXPECT_TRUE(transfer.OnProgress(10, 6, 1, 4, "00:04", ""));
    EXPECT_TRUE(TakeQuitMessage());
    EXPECT_FALSE(transfer.m_bCancelled);
}

int RequestExit(lua_State* L)
{
    GetRuntimeDoc(L)->RequestExit();
    return 0;
}

// Application.Exit stops the transfer through its cancel flag with callback status 0 (the transfer
// then reports its own cancel result): called before a report, during its pumping, or by the
// callback itself.
TEST(LUAKoWinInetFunctions, ExitRequestCancelsTheTransfer)
{
    enum class When { Before, WhilePumping, InCallback };
    for (const When when : {When::Before, When::WhilePumping, When::InCallback}) {
        CRuntimeDoc doc;
        doc.m_bAutoDelete = FALSE;
        lua_State* L = doc.GetLuaState();
        lua_register(L, "RequestExit", RequestExit);
        PumpWindow window;
        window.onMessage = [&doc] { doc.RequestExit(); };
        PushArguments(L, when == When::InCallback ? "function() called = 'yes' RequestExit() end"
                                                  : "function() called = 'yes' end");
        if (when == When::Before)
            doc.RequestExit();
        if (when == When::WhilePumping)
            window.Post();

        CLUAKoWinInetFunctionsDownload transfer(L, true);
        EXPECT_TRUE(transfer.OnProgress(10, 5, 1, 5, "00:05", ""));
        EXPECT_TRUE(transfer.m_bCancelled);
        EXPECT_EQ(transfer.GetCallbackStatus(), 0);
        EXPECT_EQ(GlobalText(L, "called"), when == When::InCallback ? "yes" : "");
        EXPECT_EQ(lua_gettop(L), 2);
    }
}

// A close that the project refused withdraws the exit request: a transfer then runs to its end.
TEST(LUAKoWinInetFunctions, RefusedExitLetsTransfersRun)
{
    CRuntimeDoc doc;
    doc.m_bAutoDelete = FALSE;
    lua_State* L = doc.GetLuaState();
    PushArguments(L, "function() called = 'yes' end");
    doc.RequestExit();
    doc.TakeUpClose();
    doc.ResumePlay();
    CLUAKoWinInetFunctionsDownload transfer(L, true);
    EXPECT_TRUE(transfer.OnProgress(10, 5, 1, 5, "00:05", ""));
    EXPECT_FALSE(transfer.m_bCancelled);
    EXPECT_EQ(GlobalText(L, "called"), "yes");
}

}  // namespace
