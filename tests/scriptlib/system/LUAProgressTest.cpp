// The progress contract of the script jobs: the status dialog's functions looked up by name inside
// their protected calls, and a callback's error shown only once its job is gone (its files closed,
// its temporary file removed).
#include "scriptlib/system/LUAProgress.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "core/LuaEngine.h"
#include "scriptlib/system/FileCopyFunctions_win.h"
#include "scriptlib/system/ZipLibrary.h"

namespace {

struct DriveCall {
    CLUAProgress* pProgress;
    const CLUAStatusDlgReport* pReport;
    bool bContinue;
};

// In protected mode, so that an error escaping the hook shows as a failed call.
int Drive(lua_State* L)
{
    auto* pCall = static_cast<DriveCall*>(lua_touserdata(L, 1));
    pCall->bContinue = pCall->pProgress->DriveStatusDlg(*pCall->pReport);
    return 0;
}

// StatusDlg and its fields are looked up by name (a metatable's fields count) inside the protected
// calls: a lookup that raises counts as a missing function and never escapes the hook.
TEST(LUAProgress, StatusDlgLookupsRunInsideTheProtectedCalls)
{
    const struct {
        const char* pszSetUp;
        bool bContinue;
        const char* pszLog;
    } cases[] = {
        {"StatusDlg = setmetatable({}, {__index = function(_, key) error('no ' .. key) end})", true, ""},
        {"StatusDlg = nil setmetatable(_G, {__index = function(_, key) error('undeclared ' .. key) end})", true, ""},
        {"StatusDlg = setmetatable({SetTitle = function(t) log = log .. t .. ';' end},"
         " {__index = function(_, key) if key ~= 'SetMessage' then error('no ' .. key) end end})",
         true, "Title;"},
        {"StatusDlg = setmetatable({}, {__index = {SetMessage = function(t) log = log .. t .. ';' end,"
         " IsCancelled = function() return true end}})",
         false, "Message;"},
        {"StatusDlg = {SetTitle = function() error('hidden') end, SetMessage = function(t) log = log .. t end,"
         " IsCancelled = function() error('hidden') end}",
         true, "Message"},
    };
    for (const auto& c : cases) {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        ASSERT_EQ(luaL_dostring(L, "log = ''"), 0);
        ASSERT_EQ(luaL_dostring(L, c.pszSetUp), 0) << lua_tostring(L, -1);
        lua_pushinteger(L, 7);  // the caller's stack stays as it was
        CLUAProgress progress(L);
        CLUAStatusDlgReport report;
        report.strTitle = "Title";
        report.SetMessage("Message");
        report.SetMeterPos(50);
        DriveCall call{&progress, &report, false};
        lua_pushcfunction(L, Drive);
        lua_pushlightuserdata(L, &call);
        EXPECT_EQ(lua_pcall(L, 1, 0, 0), 0) << c.pszSetUp << ": " << lua_tostring(L, -1);
        EXPECT_EQ(call.bContinue, c.bContinue) << c.pszSetUp;
        EXPECT_EQ(progress.GetStatus(), c.bContinue ? 0 : 1027) << c.pszSetUp;
        EXPECT_EQ(lua_gettop(L), 1) << c.pszSetUp;
        lua_settop(L, 0);
        lua_pushnil(L);
        lua_setmetatable(L, LUA_GLOBALSINDEX);
        lua_getglobal(L, "log");
        EXPECT_STREQ(lua_tostring(L, -1), c.pszLog) << c.pszSetUp;
        lua_close(L);
    }
}

std::string TemporaryFolder()
{
    char szTemp[MAX_PATH];
    if (::GetTempPathA(MAX_PATH, szTemp) == 0)
        return std::string();
    const std::string strFolder = std::string(szTemp) + "kivora-progress-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(strFolder.c_str(), nullptr);
    return strFolder;
}

// What a job left at the moment its callback's error is shown: whether its source can be opened
// by nobody else (no handle of the job holds it) and whether a temporary file is in its folder.
class CheckingEngine : public CLUAEngine {
public:
    void ReportError(const char* pszMessage) override
    {
        HANDLE hSource =
            ::CreateFileA(strSource.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        const bool bSourceFree = hSource != INVALID_HANDLE_VALUE;
        if (bSourceFree)
            ::CloseHandle(hSource);
        WIN32_FIND_DATAA found;
        HANDLE hFind = ::FindFirstFileA((strFolder + "\\~kv*.tmp").c_str(), &found);
        const bool bTemporary = hFind != INVALID_HANDLE_VALUE;
        if (bTemporary)
            ::FindClose(hFind);
        reports.push_back(std::string(pszMessage) + (bSourceFree ? ", source free" : ", source held") +
                          (bTemporary ? ", temporary file" : ", no temporary file"));
    }

    std::string strSource;
    std::string strFolder;
    std::vector<std::string> reports;
};

// A callback that raises stops its job; the error is shown once the job is gone, as it was.
TEST(LUAProgress, CallbackErrorsShowOnceTheJobIsGone)
{
    const std::string strWork = TemporaryFolder();
    ASSERT_FALSE(strWork.empty());
    const std::string strSource = strWork + "\\source.bin";
    const std::string strArchive = strWork + "\\source.zip";
    const std::string strOut = strWork + "\\out";
    const struct {
        const char* pszJob;
        std::string strSource;
        std::string strFolder;
    } cases[] = {
        {"File.Copy(SOURCE, OUT, true, true, false, true, function() error('broken', 0) end)", strSource, strOut},
        {"Zip.Extract(ARCHIVE, {'*.*'}, OUT, true, true, '', 2, function() error('broken', 0) end)", strArchive,
         strOut},
    };
    for (const auto& c : cases) {
        CheckingEngine engine;
        lua_State* L = engine.GetState();
        luaL_register(L, "File", g_FileCopyFunctions);
        luaL_register(L, "Zip", g_ZipLibrary);
        lua_settop(L, 0);
        for (const auto& [pszName, strValue] :
             {std::pair{"SOURCE", strSource}, std::pair{"ARCHIVE", strArchive}, std::pair{"OUT", strOut}}) {
            lua_pushstring(L, strValue.c_str());
            lua_setglobal(L, pszName);
        }
        ASSERT_EQ(luaL_dostring(L, "local file = assert(io.open(SOURCE, 'wb')) file:write(string.rep('x', 20000))"
                                   " file:close() os.execute('mkdir \"' .. OUT .. '\" 2>NUL')"
                                   " Zip.Add(ARCHIVE, {SOURCE})"),
                  0)
            << lua_tostring(L, -1);
        engine.strSource = c.strSource;
        engine.strFolder = c.strFolder;
        ASSERT_EQ(luaL_dostring(L, c.pszJob), 0) << lua_tostring(L, -1);
        ASSERT_EQ(engine.reports.size(), 1u) << c.pszJob;
        EXPECT_EQ(engine.reports[0], "broken, source free, no temporary file") << c.pszJob;
    }
    for (const std::string& strFile : {strSource, strArchive, strOut + "\\source.bin"})
        ::DeleteFileA(strFile.c_str());
    ::RemoveDirectoryA(strOut.c_str());
    ::RemoveDirectoryA(strWork.c_str());
}

}  // namespace
